package org.detective.engine;

/**
 * The desktop build of the library runs on the engine's headless backend, which records
 * what the game emits in the words of the headless runner's trace ("scene HelloWorld",
 * "sound click.mp3", "music pause", "store set level_1_1 1", "log ...").
 */
public final class HeadlessEvents {
    private HeadlessEvents() {}

    /** The events recorded since the last call, oldest first. */
    public static native String[] drain();
}

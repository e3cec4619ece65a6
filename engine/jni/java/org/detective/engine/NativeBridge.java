package org.detective.engine;

/**
 * The Java half of the engine's bridge. The platform side (the activity and its
 * renderer) loads the library with {@code System.loadLibrary("detective")} and
 * calls these natives, all on the one thread that runs the game (the renderer's).
 * Calls that come from several threads at once are taken one after the other.
 * The game's open-URL texts arrive at the {@link UrlOpener} set here, on the
 * thread of the native that sent them; the opener may call the natives again
 * on that thread, but must not wait for another thread that calls them.
 */
public final class NativeBridge {
    /** Receives the texts the game hands to the platform side ("Chartboost_othergames", "ratingus", ...). */
    public interface UrlOpener {
        void openUrl(String text);
    }

    /**
     * The most touches one touch call takes (a device reports ten or so at once); the library
     * drops the touches past these, with a log line.
     */
    public static final int MAX_TOUCHES_PER_CALL = 16;

    private static volatile UrlOpener urlOpener;

    private NativeBridge() {}

    public static void setUrlOpener(UrlOpener opener) {
        urlOpener = opener;
    }

    /** Called by the engine for every open-URL text; texts sent while no opener is set are dropped. */
    private static void openUrl(String text) {
        UrlOpener opener = urlOpener;
        if (opener != null) opener.openUrl(text);
    }

    /** The interface version the library's JNI_OnLoad reported (0x00010004 for 1.4). */
    public static native int loadedVersion();

    /**
     * Optional, before the first {@link #nativeEntry}: the folder of the game's files and the
     * progress file. A null argument keeps the default (the library's built-in asset folder;
     * the store named by the environment variable DETECTIVE_STORE or the user's data folder).
     */
    public static native void nativeInit(String assetRoot, String storePath);

    /** The drawing surface was created, width and height in pixels; the first call starts the game. */
    public static native void nativeEntry(int width, int height);

    /** One frame of {@code dt} seconds; 0 (or less) runs one frame of the game's frame interval. */
    public static native void nativeFrame(double dt);

    /**
     * Touches by identifier, in view coordinates (pixels, origin top left); the three arrays have
     * one entry per touch. Only the first {@link #MAX_TOUCHES_PER_CALL} are taken.
     */
    public static native void nativeTouchesBegan(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesMoved(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesEnded(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesCancelled(int[] ids, float[] xs, float[] ys);

    /** The back key. Afterwards {@link #nativeHasEnded} tells whether the game quit. */
    public static native void nativeBackPressed();

    /** The application goes to the background. */
    public static native void nativePause();

    /** The application returns to the foreground. */
    public static native void nativeResume();

    /** True once the game has quit; the platform side then finishes the activity. */
    public static native boolean nativeHasEnded();
}

package org.detective.jnitest;

import java.util.ArrayList;
import java.util.List;
import org.detective.engine.NativeBridge;

/** Keeps the open-URL texts for native tests that host the VM themselves. */
public final class UrlRecorder implements NativeBridge.UrlOpener {
    private static final List<String> texts = new ArrayList<>();

    @Override
    public void openUrl(String text) {
        synchronized (texts) {
            texts.add(text);
        }
    }

    /** The texts so far, and forgets them. */
    public static String[] take() {
        synchronized (texts) {
            String[] out = texts.toArray(new String[0]);
            texts.clear();
            return out;
        }
    }
}

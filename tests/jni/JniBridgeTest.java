package org.detective.jnitest;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.stream.Collectors;
import org.detective.engine.HeadlessEvents;
import org.detective.engine.NativeBridge;

/**
 * Plays the platform side: loads libdetective.so into this JVM, starts the game through the
 * bridge's natives on a 1024 x 768 surface and drives it by frames, touches, the back key and
 * pause/resume, reading back what the headless backend recorded and the open-URL texts.
 */
public final class JniBridgeTest {
    private static final int WIDTH = 1024;
    private static final int HEIGHT = 768;
    private static final double FRAME = 1.0 / 60;

    private static final List<String> urls = new ArrayList<>();
    private static final List<String> events = new ArrayList<>();
    private static int passed;
    private static int failed;

    private static void check(boolean ok, String what) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAIL: " + what);
        }
    }

    private static void drain() {
        events.addAll(Arrays.asList(HeadlessEvents.drain()));
    }

    private static List<String> eventsStarting(String prefix) {
        return events.stream().filter(e -> e.startsWith(prefix)).collect(Collectors.toList());
    }

    private static void frames(double seconds) {
        long n = Math.round(seconds / FRAME);
        for (long i = 0; i < n; ++i) NativeBridge.nativeFrame(FRAME);
        drain();
    }

    /** Down, one frame, up, at a spot of the 1024 x 768 design screen (origin bottom left). */
    private static void tap(float designX, float designY) {
        int[] ids = {7};
        float[] xs = {designX * WIDTH / 1024f};
        float[] ys = {HEIGHT - designY * HEIGHT / 768f};
        NativeBridge.nativeTouchesBegan(ids, xs, ys);
        NativeBridge.nativeFrame(FRAME);
        NativeBridge.nativeTouchesEnded(ids, xs, ys);
        drain();
    }

    private static final List<String> moreGames = List.of("Chartboost_othergames");

    /**
     * More touches in one call than a device reports: the call keeps the first
     * {@link NativeBridge#MAX_TOUCHES_PER_CALL}, says once what it dropped, and
     * only those began. Each touch then ends alone at its own x, which the
     * loading screen logs ("x==>...") for a touch that began.
     */
    private static void oversizeTouchCall() {
        final int keep = NativeBridge.MAX_TOUCHES_PER_CALL;
        final int sent = keep + 25;
        int[] ids = new int[sent];
        float[] xs = new float[sent];
        float[] ys = new float[sent];
        for (int i = 0; i < sent; ++i) {
            ids[i] = 1000 + i;
            xs[i] = 10 + i;
            ys[i] = 10;
        }
        events.clear();
        NativeBridge.nativeTouchesBegan(ids, xs, ys);
        drain();
        String dropped = "log nativeTouchesBegan: " + sent + " touches, but a call takes at most " + keep
                + "; the last " + (sent - keep) + " dropped";
        check(events.equals(List.of(dropped)), "an oversize touch call logs what it drops, once: " + events);
        events.clear();
        for (int i = 0; i < sent; ++i) {
            NativeBridge.nativeTouchesEnded(new int[] {ids[i]}, new float[] {300 + i}, new float[] {10});
        }
        drain();
        List<String> ended = new ArrayList<>();
        for (int i = 0; i < keep; ++i) ended.add(String.format("log x==>%d.000000,y==>758.000000", 300 + i));
        check(eventsStarting("log x==>").equals(ended),
                "the first " + keep + " touches of an oversize call began, the rest did not: " + events);
        check(urls.size() == 2, "an oversize touch call sends nothing: " + urls);
    }

    /**
     * Two threads each run frames and taps (and drain the backend's record) at once; the bridge
     * takes their calls one after the other, so every tap is heard and logged exactly once.
     */
    private static void framesAndTouchesFromTwoThreads() throws InterruptedException {
        final int rounds = 300;
        final CountDownLatch go = new CountDownLatch(1);
        final List<List<String>> heard = List.of(new ArrayList<>(), new ArrayList<>());
        final Throwable[] thrown = new Throwable[2];
        Thread[] threads = new Thread[2];
        for (int k = 0; k < 2; ++k) {
            final int which = k;
            threads[k] = new Thread(() -> {
                int[] ids = {20 + which};
                float[] xs = {100 + which};
                float[] ys = {20};
                try {
                    go.await();
                    for (int i = 0; i < rounds; ++i) {
                        NativeBridge.nativeTouchesBegan(ids, xs, ys);
                        NativeBridge.nativeFrame(FRAME);
                        NativeBridge.nativeTouchesMoved(ids, xs, ys);
                        NativeBridge.nativeTouchesEnded(ids, xs, ys);
                        heard.get(which).addAll(Arrays.asList(HeadlessEvents.drain()));
                    }
                } catch (Throwable e) {
                    thrown[which] = e;
                }
            }, "bridge-caller-" + k);
            threads[k].start();
        }
        events.clear();
        go.countDown();
        for (Thread t : threads) t.join();
        drain();
        for (List<String> h : heard) events.addAll(h);
        check(thrown[0] == null && thrown[1] == null,
                "calls from two threads throw nothing: " + Arrays.toString(thrown));
        for (int k = 0; k < 2; ++k) {
            String line = String.format("log x==>%d.000000,y==>748.000000", 100 + k);
            long count = events.stream().filter(line::equals).count();
            check(count == rounds, "each of thread " + k + "'s " + rounds + " taps is heard once, got " + count);
        }
        check(!NativeBridge.nativeHasEnded(), "the game runs on after calls from two threads");
    }

    public static void main(String[] args) throws IOException, InterruptedException {
        Path dir = Files.createTempDirectory("detective-jni");
        Path store = dir.resolve("settings.xml");
        try {
            run(store);
        } finally {
            Files.deleteIfExists(store);
            try (var leftovers = Files.list(dir)) {
                for (Path p : (Iterable<Path>) leftovers::iterator) Files.deleteIfExists(p);
            }
            Files.deleteIfExists(dir);
        }
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 && passed > 0 ? 0 : 1);
    }

    private static boolean fileHolds(Path file, String text) {
        try {
            return Files.readString(file).contains(text);
        } catch (IOException e) {
            return false;
        }
    }

    private static void run(Path store) throws InterruptedException {
        System.loadLibrary("detective");
        int version = NativeBridge.loadedVersion();
        check(version == 0x00010004, "JNI_OnLoad reports version 1.4, got 0x" + Integer.toHexString(version));

        NativeBridge.setUrlOpener(urls::add);
        NativeBridge.nativeInit(null, store.toString());
        NativeBridge.nativeEntry(WIDTH, HEIGHT);
        drain();
        check(events.contains("scene load_screen"), "the first native entry runs the loading screen: " + events);
        check(events.contains("music play main.mp3 loop"), "the launch starts the music: " + events);
        check(events.contains("store set IsLaunchFirst true"), "a fresh store gets IsLaunchFirst: " + events);
        check(!NativeBridge.nativeHasEnded(), "the game runs after its start");

        // Background at 4.5 s: the frame loop stands still, so the play button (due at 9.2 s) stays away.
        frames(4.5);
        events.clear();
        NativeBridge.nativePause();
        drain();
        // The store writes the unflushed IsLaunchFirst when the game goes to the background.
        check(events.equals(List.of("music pause", "effects pause", "store flush")), "pause: " + events);
        check(fileHolds(store, "IsLaunchFirst"), "the pause wrote the store");
        frames(10);
        events.clear();
        NativeBridge.nativeResume();
        drain();
        check(events.equals(List.of("music resume", "effects resume")), "resume: " + events);
        events.clear();
        tap(512, 354);
        frames(0.1);
        check(!events.contains("scene HelloWorld"), "no time passed in the background: " + events);

        // Every progress tick restarts the more-games button's slide to design (900,60); the last
        // one ends by 8.7 s.
        frames(5);
        check(urls.isEmpty(), "no open-URL text before a touch: " + urls);
        tap(900, 60);
        check(urls.equals(moreGames), "the more-games touch reaches Java: " + urls);

        // An opener that throws: the exception stays in the native side's hands and the game goes on.
        NativeBridge.setUrlOpener(text -> {
            throw new IllegalStateException("opener refused " + text);
        });
        events.clear();
        boolean escaped = false;
        try {
            tap(900, 60);
        } catch (RuntimeException e) {
            escaped = true;
        }
        check(!escaped, "an exception thrown by the opener does not reach the caller of the touch");
        check(eventsStarting("log NativeBridge.openUrl: the Java side threw").size() == 1,
                "the opener's exception is logged once: " + events);
        NativeBridge.setUrlOpener(urls::add);
        tap(900, 60);
        check(urls.equals(List.of("Chartboost_othergames", "Chartboost_othergames")),
                "texts arrive again after the opener threw: " + urls);

        // Malformed touch sets are dropped with a log line, not read past their ends.
        events.clear();
        NativeBridge.nativeTouchesBegan(new int[] {1, 2}, new float[] {900}, new float[] {708});
        NativeBridge.nativeTouchesBegan(null, new float[] {900}, new float[] {708});
        drain();
        check(eventsStarting("log nativeTouchesBegan: 2 ids but 1 xs and 1 ys; touches ignored").size() == 1,
                "touch arrays of different lengths are ignored: " + events);
        check(eventsStarting("log nativeTouchesBegan: a touch array is null").size() == 1,
                "a null touch array is ignored: " + events);
        check(urls.size() == 2, "ignored touches send nothing: " + urls);
        oversizeTouchCall();
        framesAndTouchesFromTwoThreads();

        events.clear();
        tap(512, 354);
        frames(0.1);
        check(events.contains("sound click.mp3"), "the play button clicks: " + events);
        check(events.contains("scene HelloWorld"), "the play button opens the title menu: " + events);

        events.clear();
        tap(730, 96);
        check(urls.size() == 3 && urls.get(2).equals("Chartboost_othergames"),
                "the title menu's more-games button reaches Java: " + urls);
        check(events.contains("sound fix_success.mp3"), "the title's more-games button sounds: " + events);

        // The surface is recreated: the drawing state is restored, nothing restarts.
        events.clear();
        NativeBridge.nativeEntry(WIDTH, HEIGHT);
        frames(0.1);
        check(eventsStarting("scene ").isEmpty() && eventsStarting("music ").isEmpty(),
                "a later native entry starts nothing: " + events);
        List<String> restore = eventsStarting("restore ");
        check(restore.size() >= 4
                        && restore.subList(0, 3).equals(List.of("restore reinit_primitives",
                                "restore invalidate_state_cache", "restore reload_shaders"))
                        && restore.get(restore.size() - 1).equals("restore restore_defaults"),
                "a later native entry restores the drawing state in order: " + events);
        tap(730, 96);
        check(urls.size() == 4, "the title menu still runs after the surface came back: " + urls);

        // An opener that calls natives again, on the thread of the native that sent the text.
        List<Boolean> endedSeenByOpener = new ArrayList<>();
        NativeBridge.setUrlOpener(text -> {
            endedSeenByOpener.add(NativeBridge.nativeHasEnded());
            urls.add(text);
        });
        tap(730, 96);
        NativeBridge.setUrlOpener(urls::add);
        check(endedSeenByOpener.equals(List.of(false)) && urls.size() == 5,
                "an opener may call a native from inside a native: " + endedSeenByOpener + " " + urls);

        check(!NativeBridge.nativeHasEnded(), "the game still runs before the back key");
        NativeBridge.nativeBackPressed();
        check(NativeBridge.nativeHasEnded(), "the back key on the title menu quits");
    }
}

// The game library's entry points, as the phone's Java side sees them. The
// library registers them when it is loaded.
public final class Holdout {
    private Holdout() {}

    /** Starts the game on a scene (name from the build table) for the host activity; false when refused. */
    public static native boolean start(Object activity, String scene, long seed);
    /** Runs one frame of the given real time. */
    public static native void frame(float seconds);
    /** A finger down and up again at a screen point (pixels of a 1920 x 1080 screen). */
    public static native void touch(float x, float y);
    /** A finger going down, moving and lifting: its pointer id, and surface pixels from the top-left corner. */
    public static native void fingerDown(int id, float x, float y);
    public static native void fingerMove(int id, float x, float y);
    public static native void fingerUp(int id);
    /** The surface's size in pixels, before the first finger and on every change. */
    public static native void surfaceSize(int width, int height);
    /** The display's safe-area insets in surface pixels. */
    public static native void safeArea(int left, int top, int right, int bottom);
    /** An on-screen touch button held or let go; the game sees it from the next frame. */
    public static native void setButton(String name, boolean held);
    /** A finger's tap on the named active on-screen object; false when nothing there takes it. */
    public static native boolean click(String objectName);
    public static native String activeScene();
    public static native void stop();
}

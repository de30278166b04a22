// The game library's entry points, as the phone's Java side sees them. The
// library registers them when it is loaded. The thread that calls start owns
// the game until stop; touches, fingers and buttons may come from any thread.
public final class Holdout {
    private Holdout() {}

    /** Starts the game on a scene (name from the build table) for the host activity, keeping the
     *  preferences in the file at prefsPath (null: this run only); false when refused. */
    public static native boolean start(Object activity, String scene, long seed, String prefsPath);
    /** The GL surface was made, with a GLES 3.0 context current on this thread. */
    public static native void surfaceCreated();
    /** The surface's size in pixels. */
    public static native void surfaceChanged(int width, int height);
    /** The display's safe-area insets (notch, rounded corners, system bars) in surface pixels. */
    public static native void safeArea(int left, int top, int right, int bottom);
    /** Runs one frame of the given real time and draws it into the current surface. */
    public static native void drawFrame(float seconds);
    /** Runs one frame of the given real time, drawing nothing. */
    public static native void frame(float seconds);
    /** The activity went to the background: the game, its sounds and its music stand still. */
    public static native void pause();
    /** Back from the background. */
    public static native void resume();
    /** A finger down and up again at a screen point (pixels of a 1920 x 1080 screen). */
    public static native void touch(float x, float y);
    /** A finger (pointer id) going down, moving and lifting, in surface pixels from the top left. */
    public static native void fingerDown(int id, float x, float y);
    public static native void fingerMove(int id, float x, float y);
    public static native void fingerUp(int id, float x, float y);
    /** An on-screen touch button held or let go; the game sees it from the next frame. */
    public static native void setButton(String name, boolean held);
    /** A finger's tap on the named active on-screen object; false when nothing there takes it. */
    public static native boolean click(String objectName);
    public static native String activeScene();
    public static native void stop();
}

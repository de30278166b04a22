// Every method the game calls on its host activity, each under its own name
// and with its own arguments, recorded by the subclass. The answering ones
// (the rewarded video, the mail registration) are each host's own.
public abstract class WireHost {
    protected abstract void record(String method, String... args);

    public void ShowOPPO() { record("ShowOPPO"); }
    public void ShowADOnPlay() { record("ShowADOnPlay"); }
    public void ShowADOnAnyWhere() { record("ShowADOnAnyWhere"); }
    public void ShowADOnStart() { record("ShowADOnStart"); }
    public void ShowADOnSetting() { record("ShowADOnSetting"); }
    public void ShowADOnFinish() { record("ShowADOnFinish"); }
    public void ShowADOnPause() { record("ShowADOnPause"); }
    public void ShowADOnBack() { record("ShowADOnBack"); }
    public void QuiloExit() { record("QuiloExit"); }
    public void ShowVIVO() { record("ShowVIVO"); }
    public void Show233() { record("Show233"); }
    public void ShowSanXing() { record("ShowSanXing"); }
    public void ShowTestNative() { record("ShowTestNative"); }
    public void ShowTestChaPing() { record("ShowTestChaPing"); }
    public void ShowTestTable() { record("ShowTestTable"); }
    public void ShowOV() { record("ShowOV"); }
    public void ShowYS() { record("ShowYS"); }
    public void ShowCtrl() { record("ShowCtrl"); }
    public void ShowPause() { record("ShowPause"); }
    public void ShowStartGame() { record("ShowStartGame"); }
    public void ShowDie() { record("ShowDie"); }
    public void ShowVictory() { record("ShowVictory"); }
    public void Exit() { record("Exit"); }
    public void MoreGame() { record("MoreGame"); }
    public void Policy() { record("Policy"); }
    public void SetMoreGame(String object, String method, String value) { record("SetMoreGame", object, method, value); }
    public void SetPolicy(String object, String method, String value) { record("SetPolicy", object, method, value); }
}

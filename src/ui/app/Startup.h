#pragma once

#include <QString>

#include <functional>
#include <memory>

class TConfigEditor;
class TSplashFrm;
class TmainFrm;

// The program's start: the application's identity, language and font, the
// splash window with its progress texts, the connection to the database
// (offering the configuration dialog until it succeeds or the operator gives
// up) and the first-run flag.
class TStartup {
  public:
    using TEditorFactory = std::function<std::unique_ptr<TConfigEditor>()>;

    // The configuration dialog by default; tests put a scripted editor here.
    explicit TStartup(TEditorFactory editorFactory = {});
    ~TStartup();

    // Runs the sequence and returns the process's exit code: 0 also when the
    // operator gives up connecting, 1 when a step after the connection fails.
    int Run();
    // Ends the run right after the connection and the first-run check, before the
    // main window; for tests that only prove the program starts and connects.
    void SetStopAfterConnect(bool stop) { m_stopAfterConnect = stop; }
    // Ends the run right after the connection without the first-run dialog and
    // without marking the first run done: the program's own check that an
    // installation starts ("--connect-only"), which must not wait for anyone.
    void SetCheckOnly(bool check) { m_checkOnly = check; }
    // Whether the last run got a connection to the database.
    bool Connected() const { return m_connected; }

    // Title, translations of the standard dialogs and the font.
    static void InitApplication();
    // The first-run dialog, shown while cfg.ini says it has not been shown yet.
    static std::function<void()> FirstRunDialog;

  private:
    void ShowSplash();
    void Progress(const QString& message);
    void WarnIfSettingsReadOnly();
    bool ConnectDatabase();
    // The steps after a successful connection; raises what they raise.
    int RunConnected();
    void CreateCommonObjects();
    void FirstRunCheck();
    void ShowMainWindow(TmainFrm& main);

    TEditorFactory m_editorFactory;
    std::unique_ptr<TSplashFrm> m_splash;
    bool m_stopAfterConnect = false;
    bool m_checkOnly = false;
    bool m_connected = false;
};

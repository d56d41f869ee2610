#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

namespace corvane {

// Told when the user asks to close the window while close interception is on.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void onWindowClose() = 0;
};

// The desktop window the App draws into: close interception, show, hide, focus, maximise.
class WindowManager : public QObject {
    Q_OBJECT
public:
    // The application's window manager, created at first use.
    static WindowManager& instance();
    explicit WindowManager(QObject* parent = nullptr);
    ~WindowManager() override;

    void attach(QWindow* window);
    QWindow* window() const { return m_window; }

    // With prevent-close on, a close request goes to the listeners and the window stays.
    void setPreventClose(bool on) { m_preventClose = on; }
    bool isPreventClose() const { return m_preventClose; }
    void addListener(WindowListener* listener);
    void removeListener(WindowListener* listener);
    // Adds a listener that lives as long as this manager.
    void adoptListener(std::unique_ptr<WindowListener> listener);

    // Runs `ready` from the event loop once the window is attached and the loop is running.
    void waitUntilReadyToShow(std::function<void()> ready);

    void show();
    void hide();
    void focus();
    void maximize();
    bool isVisible() const;
    // Closes the window for good (close interception should be off) and reports it; the
    // application ends on windowDestroyed.
    void destroy();

signals:
    // The window went from shown to hidden.
    void hidden();
    void windowDestroyed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> m_window;
    bool m_preventClose = false;
    QList<WindowListener*> m_listeners;
    std::vector<std::unique_ptr<WindowListener>> m_owned;
};

// Closing the window hides it, so the application keeps running in the background, also
// before anyone signed in and where no tray runs (a second start brings the window back).
class BackgroundCloseGuard final : public WindowListener {
public:
    explicit BackgroundCloseGuard(WindowManager& windows);
    void onWindowClose() override;

private:
    WindowManager& m_windows;
};

}  // namespace corvane

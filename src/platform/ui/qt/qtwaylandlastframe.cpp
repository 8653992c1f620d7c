#include "platform/ui/qt/qtwaylandlastframe.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Counts the update requests that Qt delivers to a window. Qt's Wayland client delivers one
// once no frame callback of the window is pending, and it takes the window's frame lock, which
// the event thread holds in its handler, before it does.
class TUpdateRequestCounter : public QObject {
public:
    explicit TUpdateRequestCounter(QWindow& window) : window_(window) { window_.installEventFilter(this); }
    ~TUpdateRequestCounter() override { window_.removeEventFilter(this); }

    int Count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::UpdateRequest) ++count_;
        return false;
    }

private:
    QWindow& window_;
    int count_ = 0;
};

}  // namespace

void AwaitLastFrame(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (handle == nullptr || !window.isVisible() ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    // A new picture would ask for a new frame callback.
    window.setUpdatesEnabled(false);
    TUpdateRequestCounter delivered(*handle);
    const QDeadlineTimer deadline(500);
    // Wakes the waits below to look at the clock: a timer may fire a little early.
    QTimer wake;
    wake.start(10);
    // The first request is delivered once the last frame callback has been handled; the second,
    // asked for with none pending, once the event thread has let go of the window.
    for (int round = 0; round < 2; ++round) {
        const int before = delivered.Count();
        handle->requestUpdate();
        // Not a nested event loop: one does not run once the program has been told to end,
        // when the main window closes.
        while (delivered.Count() == before && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
        }
    }
    window.setUpdatesEnabled(true);
}

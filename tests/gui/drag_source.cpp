// A window that other programs' drops come from in the GUI tests, titled "drag source PID": a
// press of the left button in it starts a drag of the text given on the command line, offered
// for copying. The drop's target reads the text from it after the drag, so it must not end
// before the target has the text. It says on standard output, a line each, "dragging" when the
// drag starts, "accepted" or "refused" whenever the window under the pointer changes its answer,
// and "copied" or "not copied" when the drag ends, so that a test moves the pointer only once the
// drag follows it and releases the button only once the target has said it takes the drop.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>
#include <cstdio>

namespace {

void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

class TDragSource : public QWidget {
public:
    explicit TDragSource(QString text) : text_(std::move(text)) {
        // Each its own title, for a test that drags from several.
        setWindowTitle(QStringLiteral("drag source %1").arg(QCoreApplication::applicationPid()));
        resize(200, 100);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setText(text_);
        drag->setMimeData(data);
        connect(drag, &QDrag::actionChanged, this,
                [](Qt::DropAction action) { Say(action == Qt::IgnoreAction ? "refused" : "accepted"); });
        Say("dragging");
        Say(drag->exec(Qt::CopyAction) == Qt::CopyAction ? "copied" : "not copied");
    }

private:
    QString text_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drag_source TEXT\n");
        return 2;
    }
    TDragSource source(QString::fromUtf8(argv[1]));
    source.show();
    Say("ready");
    return QApplication::exec();
}

#include "platform/ui/qt/qtwidgetset.h"

#include <QBuffer>
#include <QByteArray>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include "platform/ui/qt/qterrorbox.h"
#include "platform/ui/qt/qtformwindow.h"
#include "platform/ui/resources.h"

TQtWidgetSet::TQtWidgetSet(int& argc, char** argv) : application_(argc, argv) {
    // Only the main form's window ends the message loop, never an error box that closes.
    QApplication::setQuitOnLastWindowClosed(false);
    // On Wayland the window's app_id names the desktop entry, which gives the shell its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(CANTOR_APP_ID));
}

std::string TQtWidgetSet::ExecutablePath() const { return QCoreApplication::applicationFilePath().toStdString(); }

void TQtWidgetSet::LoadApplicationIcon() {
    const auto resource = FindResourceData("MAINICON");
    if (!resource) return;
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(resource->data()),
                                               static_cast<qsizetype>(resource->size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QIcon icon;
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

void TQtWidgetSet::Run(TForm& mainForm) {
    TQtFormWindow& window = TQtFormWindow::Create(mainForm);
    mainWindow_ = &window;
    window.ShowForm();
    QApplication::exec();
    mainWindow_ = nullptr;
}

void TQtWidgetSet::Quit() { QCoreApplication::exit(0); }

TErrorBoxAnswer TQtWidgetSet::ShowErrorBox(const std::string& title, const std::string& text) {
    TQtErrorBox box(mainWindow_, title, text);
    return box.Ask();
}

std::unique_ptr<TWidgetSet> CreateWidgetSet(int& argc, char** argv) {
    return std::make_unique<TQtWidgetSet>(argc, argv);
}

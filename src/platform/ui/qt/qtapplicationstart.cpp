#include "platform/ui/qt/qtapplicationstart.h"

#include <QByteArray>
#include <QByteArrayList>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A message that Qt logged while it started. The context's texts are Qt's own constants.
struct TStartMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

std::vector<TStartMessage> startMessages;
std::string programName;

// The platform plugins that Qt 6 tries, as it chooses them: those QT_QPA_PLATFORM names, in
// order; else Wayland and then X11 where WAYLAND_DISPLAY is set, even empty, or the session
// is a Wayland session; else X11.
QByteArrayList PlatformsTried() {
    QByteArray names = qgetenv("QT_QPA_PLATFORM");
    if (names.isEmpty()) {
        const bool wayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
        names = wayland ? "wayland;xcb" : "xcb";
    }
    QByteArrayList platforms;
    // A name may carry options after a colon.
    for (const QByteArray& name : names.split(';')) platforms.append(name.split(':').first());
    return platforms;
}

std::string Quoted(const QByteArray& text) { return '"' + text.toStdString() + '"'; }

// What a platform plugin connects to, in the words of its environment.
std::string DisplayOf(const QByteArray& platform) {
    if (platform == "xcb") {
        const QByteArray display = qgetenv("DISPLAY");
        return display.isEmpty() ? "the display (DISPLAY is not set)" : "the display " + Quoted(display);
    }
    if (platform.startsWith("wayland")) {
        if (!qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) return "the Wayland display " + Quoted("wayland-0");
        const QByteArray socket = qgetenv("WAYLAND_DISPLAY");
        return socket.isEmpty() ? "the Wayland display (WAYLAND_DISPLAY is empty)"
                                : "the Wayland display " + Quoted(socket);
    }
    return "the window system " + Quoted(platform);
}

void KeepOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg && qstrcmp(context.category, "qt.qpa.plugin") == 0) {
        // Qt gave up a platform plugin and tries the next: what it said of that one does not
        // concern the platform the program may yet start on.
        startMessages.clear();
        return;
    }
    if (type != QtFatalMsg) {
        startMessages.push_back({type, context.file, context.line, context.function, context.category, text});
        return;
    }
    // Qt's one fatal error while it starts: no platform plugin could connect.
    std::string line = programName.empty() ? "" : programName + ": ";
    line += "cannot connect to ";
    const QByteArrayList platforms = PlatformsTried();
    for (qsizetype i = 0; i < platforms.size(); ++i) line += (i > 0 ? " or " : "") + DisplayOf(platforms[i]);
    std::fprintf(stderr, "%s\n", line.c_str());
    // Qt is half made: nothing of it may run again, not even its exit work.
    std::_Exit(1);
}

}  // namespace

std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv) {
    const std::string path = argc > 0 && argv[0] != nullptr ? argv[0] : "";
    programName = path.substr(path.find_last_of('/') + 1);
    const QtMessageHandler previous = qInstallMessageHandler(KeepOrEnd);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const TStartMessage& message : startMessages) {
        qt_message_output(message.type,
                          QMessageLogContext(message.file, message.line, message.function, message.category),
                          message.text);
    }
    startMessages.clear();
    return application;
}

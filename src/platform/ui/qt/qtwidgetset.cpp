#include "platform/ui/qt/qtwidgetset.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/backend.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/qt/posixstandarddescriptors.h"
#include "platform/ui/qt/qtaccessible.h"
#include "platform/ui/qt/qtapplicationstart.h"
#include "platform/ui/qt/qtautoselect.h"
#include "platform/ui/qt/qteditpeer.h"
#include "platform/ui/qt/qterrorbox.h"
#include "platform/ui/qt/qtformpeer.h"
#include "platform/ui/qt/qticon.h"
#include "platform/ui/qt/qtpaintboxpeer.h"
#include "platform/ui/qt/qtpastefilter.h"
#include "platform/ui/qt/qtpeer.h"
#include "platform/ui/qt/qttext.h"
#include "platform/ui/resources.h"

namespace {

TQtFormPeer& FormOf(TFormPeer& form) {
    // Every form peer this widget set meets is one it made.
    return static_cast<TQtFormPeer&>(form);
}

}  // namespace

TQtWidgetSet::TQtWidgetSet(const char* programName)
    : programName_(programName != nullptr ? programName : ""),
      argv_{programName_.data(), nullptr},
      application_(StartQtApplication(argc_, argv_)) {
    InstallQtTranslation();
    InstallAccessibleFactory();
    // Only the main form's window ends the message loop, never an error box that closes.
    QApplication::setQuitOnLastWindowClosed(false);
    // On Wayland the window's app_id names the desktop entry, which gives the shell its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(CANTOR_APP_ID));
}

void TQtWidgetSet::InstallQtTranslation() {
    // Qt's own texts, such as the field's context menu, in the user's language; the program's
    // texts are its own and stay as they are.
    auto* translator = new QTranslator(application_.get());
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
    // A translation may also turn the window right to left; the layout is left to right in
    // every language.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

TQtWidgetSet::~TQtWidgetSet() {
    // Qt 6.4's Wayland client can hang for ever while it closes its connection: the display's
    // destructor waits for an event thread that waits in wl_display_read_events for a read that
    // never comes. Everything of the program's own is freed by now, and the compositor frees what
    // a client leaves when it ends, so on Wayland the process ends without that teardown.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) static_cast<void>(application_.release());
}

std::string TQtWidgetSet::ExecutablePath() const {
    // The name the program was started by, so that a link gives its own name. Qt's path of the
    // executable resolves links; it serves only when the name is missing.
    return !programName_.empty() ? programName_ : QStringToUtf8(QCoreApplication::applicationFilePath());
}

// A Wayland shell never reads a window's icon: it takes the icon of the desktop entry that the
// app_id names.
void TQtWidgetSet::LoadApplicationIcon(const TResources& resources) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    const QIcon icon = WindowIcon(resources);
    if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

std::unique_ptr<TFormPeer> TQtWidgetSet::CreatePeer(TForm& form, TEventDispatcher& events) {
    return std::make_unique<TQtFormPeer>(form, events);
}

std::unique_ptr<TPaintBoxPeer> TQtWidgetSet::CreatePeer(TPaintBox& paintBox, TFormPeer& form) {
    auto* widget = new TQtPaintBoxWidget(paintBox, FormOf(form).Window());
    FormOf(form).Adopt(paintBox, widget);
    return std::make_unique<TQtPaintBoxPeer>(widget);
}

std::unique_ptr<TControlPeer> TQtWidgetSet::CreatePeer(TBitBtn& button, TFormPeer& form) {
    auto* widget = new QPushButton(Utf8ToQString(button.Caption), FormOf(form).Window());
    FormOf(form).Adopt(button, widget);
    // Enter and keypad Enter press the button that has the focus, as on Windows; outside a
    // dialog no button is the default one, so nothing else changes.
    widget->setAutoDefault(true);
    TEventDispatcher& events = FormOf(form).Events();
    QObject::connect(widget, &QPushButton::clicked, widget,
                     [&button, &events] { events.Dispatch([&button] { button.Click(); }); });
    return std::make_unique<TQtControlPeer>(widget);
}

std::unique_ptr<TEditPeer> TQtWidgetSet::CreatePeer(TEdit& edit, TFormPeer& form) {
    auto* widget = new QLineEdit(Utf8ToQString(edit.Text()), FormOf(form).Window());
    FormOf(form).Adopt(edit, widget);
    // The field's height follows its font.
    widget->resize(widget->width(), widget->sizeHint().height());
    new TQtAutoSelect(*widget);
    new TQtPasteFilter(*widget);
    return std::make_unique<TQtEditPeer>(widget);
}

std::unique_ptr<TControlPeer> TQtWidgetSet::CreatePeer(TLabel& label, TFormPeer& form) {
    auto* widget = new QLabel(Utf8ToQString(label.Caption), FormOf(form).Window());
    FormOf(form).Adopt(label, widget);
    widget->setTextFormat(Qt::PlainText);
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (label.AutoSize) widget->resize(widget->sizeHint());
    // A label with a colour of its own paints its background, which is the button face too.
    widget->setAutoFillBackground(!label.ParentColor);
    // Qt reads a label's buddy as labelling it, and names the buddy after the label. A label
    // without a mnemonic gives its buddy no shortcut, so the focus is left as it was.
    if (QWidget* buddy = FormOf(form).WidgetOf(label.FocusControl)) widget->setBuddy(buddy);
    return std::make_unique<TQtControlPeer>(widget);
}

void TQtWidgetSet::Run(TFormPeer& mainWindow) {
    mainWindow_ = FormOf(mainWindow).Window();
    QApplication::exec();
    // The window goes from the screen before it is destroyed, which on Wayland waits for its
    // last frame.
    if (mainWindow_) mainWindow_->hide();
    mainWindow_ = nullptr;
}

void TQtWidgetSet::Quit() { QCoreApplication::exit(0); }

TErrorBoxAnswer TQtWidgetSet::ShowErrorBox(const std::string& title, const std::string& text) {
    TQtErrorBox box(mainWindow_, title, text);
    return box.Ask();
}

std::unique_ptr<TWidgetSet> CreateWidgetSet(int argc, char** argv) {
    // Before anything opens a file or writes to standard error.
    OpenClosedStandardDescriptors();
    return std::make_unique<TQtWidgetSet>(argc > 0 ? argv[0] : nullptr);
}

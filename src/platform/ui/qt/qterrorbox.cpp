#include "platform/ui/qt/qterrorbox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// A button's text as the user reads it: "&&" is an ampersand, a single "&" marks the mnemonic.
QString WithoutMnemonic(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

}  // namespace

TQtErrorBox::TQtErrorBox(QWidget* parent, const std::string& title, const std::string& text)
    : QMessageBox(parent) {
    setIcon(QMessageBox::Critical);
    setWindowTitle(QString::fromStdString(title));
    // The message may hold the user's text: it is never read as markup.
    setTextFormat(Qt::PlainText);
    setText(QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // One role for both keeps them in the order added whatever the platform's button layout.
    ok_ = addButton(QStringLiteral("&OK"), QMessageBox::ActionRole);
    cancel_ = addButton(QStringLiteral("Cancel"), QMessageBox::ActionRole);
    setDefaultButton(ok_);
    setEscapeButton(cancel_);
}

TErrorBoxAnswer TQtErrorBox::Ask() {
    exec();
    return clickedButton() == ok_ ? TErrorBoxAnswer::Ok : TErrorBoxAnswer::Other;
}

void TQtErrorBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(CopiedText());
        return;
    }
    QMessageBox::keyPressEvent(event);
}

QString TQtErrorBox::CopiedText() const {
    // Laid out as message boxes on Windows copy theirs, with the line ends of X programs.
    const QString rule = QStringLiteral("---------------------------\n");
    const QString buttons = WithoutMnemonic(ok_->text()) + "   " + WithoutMnemonic(cancel_->text()) + "   ";
    return rule + windowTitle() + "\n" + rule + text() + "\n" + rule + buttons + "\n" + rule;
}

#pragma once

#include <QObject>

class QDropEvent;
class QLineEdit;

// Makes every paste into the line edit keep only the first line of what is pasted: Ctrl+V and
// the other paste keys, the context menu's Paste, the middle button's paste of the selection,
// and a text dropped on it, which goes in where it is dropped. Typing goes on as before. Owned
// by the line edit it watches.
class TQtPasteFilter : public QObject {
    Q_OBJECT

public:
    explicit TQtPasteFilter(QLineEdit& edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Paste(const QString& pasted);
    bool Drop(QDropEvent& drop);
    void ShowContextMenu(const QPoint& where);

    QLineEdit& edit_;
};

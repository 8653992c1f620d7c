#pragma once

#include <QObject>

class QLineEdit;

// The field's automatic selection: the whole text is selected when the field takes the focus
// from the keyboard, when the left button is released after a click gave it the focus (not at
// later clicks while it keeps the focus), and whenever Enter is released in it. Typing then
// replaces the text. Owned by the field it watches.
class TQtAutoSelect : public QObject {
    Q_OBJECT

public:
    explicit TQtAutoSelect(QLineEdit& edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit& edit_;
    // A click gave the field the focus; its left-button release selects.
    bool selectOnRelease_ = false;
};

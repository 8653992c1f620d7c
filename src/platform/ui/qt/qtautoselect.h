#pragma once

#include <QObject>

#include "platform/ui/autoselect.h"

class QLineEdit;

// Feeds the line edit's focus, mouse and key events to the field's automatic selection and
// selects the whole text when it says so. Owned by the line edit it watches.
class TQtAutoSelect : public QObject {
    Q_OBJECT

public:
    explicit TQtAutoSelect(QLineEdit& edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit& edit_;
    TAutoSelect autoSelect_;
};

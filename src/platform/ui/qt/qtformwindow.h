#pragma once

#include <QWidget>

class TForm;

// The top-level window of a form: client area of the form's client size, the button face as
// its background. Closing it ends the message loop.
class TQtFormWindow : public QWidget {
    Q_OBJECT

public:
    explicit TQtFormWindow(const TForm& form);

protected:
    void closeEvent(QCloseEvent* event) override;
};

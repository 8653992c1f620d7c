#pragma once

#include <QPoint>
#include <QWidget>
#include <optional>

class TForm;

// The top-level window of a form: client area of the form's client size, the button face as
// its background, its frame wholly in the screen's work area. Closing it ends the message loop.
class TQtFormWindow : public QWidget {
    Q_OBJECT

public:
    explicit TQtFormWindow(const TForm& form);

    // Puts the outer frame at the position given, or as near it as the work area of the screen
    // there lets it lie wholly in that area.
    void PlaceFrame(const QPoint& designed);

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Where a frame of that size goes.
    QPoint FittedFrame(const QSize& frameSize) const;

    // Until the window manager has framed the window, whose frame is not known before.
    std::optional<QPoint> designedFrame_;
};

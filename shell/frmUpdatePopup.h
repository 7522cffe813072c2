#pragma once
// The notice of a newer version: 250 by 90 pixels without a frame, fading
// in, 20 s on screen; a click closes it.
#include <QStringList>
#include <QWidget>

class frmUpdatePopup : public QWidget {
    Q_OBJECT
public:
    frmUpdatePopup(const QString& current, const QString& offered);
    QStringList Texts() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

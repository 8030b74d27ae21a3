#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

// The page image of the document window, painted scaled by a zoom factor in percent of the image's size; the
// window puts it in a scroll area, which scrolls it when it is larger than the pane.
class VistaPaginaDocumento : public QWidget {
    Q_OBJECT
public:
    explicit VistaPaginaDocumento(QWidget* parent = nullptr);

    // A null image shows nothing.
    void setImmagine(const QImage& immagine);
    const QImage& Immagine() const { return m_immagine; }
    void setZoom(int percento);
    int Zoom() const { return m_zoom; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    void Scala();

    QImage m_immagine;
    QPixmap m_scalata;
    int m_zoom = 100;
};

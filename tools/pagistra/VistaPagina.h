#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

class QRubberBand;

// The page image of the page view, zoomed by a factor and scrolled by pixel positions between 0 and an upper
// bound, with a scroll step, the pointer's last position and a selection box (rubber band).
class VistaPagina : public QWidget {
    Q_OBJECT
public:
    explicit VistaPagina(QWidget* parent = nullptr);

    // False (and the former image kept) when the file cannot be read as an image.
    bool Carica(const QString& file);
    const QImage& Immagine() const { return m_immagine; }
    double Zoom() const { return m_zoom; }
    void setZoom(double zoom);

    int ScrollX() const { return m_scroll.x(); }
    int ScrollY() const { return m_scroll.y(); }
    // Taken into 0 .. the bound; a change raises Scorrimento.
    void setScrollX(int valore);
    void setScrollY(int valore);
    int LimiteX() const;
    int LimiteY() const;
    int PassoX() const { return m_passo.x(); }
    int PassoY() const { return m_passo.y(); }
    void setPasso(int x, int y) { m_passo = QPoint(x, y); }
    QPoint PosizionePuntatore() const { return m_puntatore; }

    void IniziaSelezione(const QPoint& punto);
    void EstendiSelezione(const QPoint& punto);
    QSize DimensioneSelezione() const;

signals:
    void Scorrimento();
    void Premuto(Qt::MouseButton pulsante, const QPoint& punto);
    void Mosso(Qt::MouseButtons pulsanti, const QPoint& punto);
    void Rilasciato(const QPoint& punto);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    void Limita();

    QImage m_immagine;
    double m_zoom = 1.0;
    QPoint m_scroll;
    QPoint m_passo{100, 100};
    QPoint m_puntatore;
    QPoint m_origineSelezione;
    QRubberBand* m_selezione;
};

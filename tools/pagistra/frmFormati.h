#pragma once

#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QWidget>

class VistaPagina;

// The page counter's label: it tells its presses and double-clicks and, while it holds the mouse, its moves.
class EtichettaContatore : public QLabel {
    Q_OBJECT
public:
    explicit EtichettaContatore(QWidget* parent);

signals:
    void Premuta(Qt::MouseButton pulsante, const QPoint& punto);
    void Spostata(const QPoint& punto);
    void Lasciata(const QPoint& punto);
    void DoppioClic();

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
};

// The page view "Formati": one page image, the counter label placed on it at the counter's margins, dragged to
// a new place (the mouse held by the label, the drop kept inside the image), a selection box, and the
// auto-scroll while the right button is held or the label dragged with the pointer at an edge.
class frmFormati : public QWidget {
    Q_OBJECT
public:
    explicit frmFormati(QWidget* parent = nullptr);

    VistaPagina* ixpFormato() const { return m_vista; }
    EtichettaContatore* lblContatorePagina() const { return m_etichetta; }
    QTimer& tmrScroll() { return m_tmrScroll; }

    // The label at the counter's margins (twips on the page image) for the present zoom and scroll; false
    // (and the label left where it is) when a margin cannot be placed.
    bool PosizionaContatore(double margineSinistro, double margineSuperiore);
    // The margins of the label's present place.
    double MargineSinistro() const;
    double MargineSuperiore() const;
    // The counter's font as the page draws it: points at the page's scale, shown at the zoom.
    void setCarattereContatore(const QFont& carattere);
    const QFont& CarattereContatore() const { return m_carattere; }
    void setZoom(double zoom);

signals:
    // A drop placed the counter: its new margins.
    void MarginiScelti(double sinistro, double superiore);
    void CarattereScelto(const QFont& carattere);
    void Posizione(const QString& testo);
    void Selezione(const QString& testo);
    void Attivata(bool attiva);

protected:
    void resizeEvent(QResizeEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    void PremutaEtichetta(Qt::MouseButton pulsante, const QPoint& punto);
    void Trascina(const QPoint& puntoEtichetta);
    void Lascia(const QPoint& puntoEtichetta);
    void PremutaImmagine(Qt::MouseButton pulsante, const QPoint& punto);
    void MossaImmagine(Qt::MouseButtons pulsanti, const QPoint& punto);
    void RilasciataImmagine();
    void ScegliCarattere();
    void TickScroll();
    void Scorre();
    void Trattieni(QWidget* chi);
    void Libera();
    QPoint DentroImmagine(const QPoint& puntoVista) const;

    VistaPagina* m_vista;
    EtichettaContatore* m_etichetta;
    QTimer m_tmrScroll;
    QFont m_carattere;
    QPoint m_presa;               // the pointer inside the label when the drag began
    bool m_trascina = false;
    bool m_selezione = false;
    bool m_fermatoNelTick = false;
    QWidget* m_trattiene = nullptr;
    double m_margineSinistro = 0;
    double m_margineSuperiore = 0;
};

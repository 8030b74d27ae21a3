/*
 * Paints one bar code onto a page bitmap from a fixed-width text block. The entry function parses
 * the block, sets up the form's bar code control and makes a first drawing in the form's scratch
 * bitmap. Horizontal symbologies 13 and 14 then go to PercorsoA, which measures that drawing and
 * rebuilds it; the rest go to PercorsoB, which keeps it and attaches the text. Both finish by
 * copying the scratch bitmap to the page. Control, font and scratch bitmap are shared through the
 * form, so the order of calls matters.
 */
#include "engine/formats/DisegnoCodiceABarre.h"

#include "common/ErrorReport.h"
#include "engine/formats/frmNeed.h"
#include "engine/document/MotoreDocumenti.h"
#include "platform/imaging/UnitaPagina.h"

#include <QPainter>

#include <cmath>

namespace {

// Width and height size the first drawing; PercorsoA then replaces them with the measured extent
// of the bars, while PercorsoB keeps them.
struct Blocco {
    int x = 0;
    int y = 0;
    int larghezza = 0;
    int altezza = 0;
    int simbologia = 0;
    int direzione = 0;
    int terzo = 0;
    bool testo = false;
    int dimensioneTesto = 0;
    QString dati;
};

// Fields are cut by position, so a short block gives empty pieces that read as 0, as do pieces
// that are not numbers. In "00100020030001001300000012590123412345" x is 10, y 20, the size 300 by
// 100 and the symbology 13.
Blocco Leggi(const QString& b)
{
    Blocco r;
    r.x = b.mid(0, 4).toInt();
    r.y = b.mid(4, 4).toInt();
    r.larghezza = b.mid(8, 4).toInt();
    r.altezza = b.mid(12, 4).toInt();
    r.simbologia = b.mid(16, 2).toInt();
    r.direzione = b.mid(18, 1).toInt();
    r.terzo = b.mid(19, 2).toInt();
    r.testo = b.mid(21, 1).toInt() != 0;
    r.dimensioneTesto = b.mid(22, 2).toInt();
    // The two digits at 24 and 25, the data length, are skipped: the data runs to the end of the
    // block whatever they say.
    r.dati = b.mid(26);
    return r;
}

// Rounds to the nearest integer; under the default rounding mode halves go to the even neighbour,
// so 2.5 gives 2 and 3.5 gives 4.
int Intero(double valore)
{
    return static_cast<int>(std::nearbyint(valore));
}

QFont FontTesto(const QFont& attuale, int dimensione)
{
    QFont font = attuale;
    font.setFamily(QStringLiteral("Courier New"));
    font.setBold(true);
    font.setPointSizeF(dimensione == 0 ? 18 : dimensione);
    return font;
}

// 1 + the last black x of the top row (horizontal) or the last black y of the left column; the whole side when
// the row or column holds no black.
int UltimoNero(const ControlloImmagine& immagine, bool orizzontale)
{
    const int fine = orizzontale ? immagine.Larghezza() : immagine.Altezza();
    // Scanning back from the far edge finds the last bar first, so white gaps between bars do not
    // end the search. Pixel value 0 is black.
    for (int i = fine - 1; i >= 0; --i)
        if ((orizzontale ? immagine.Pixel(i, 0) : immagine.Pixel(0, i)) == 0)
            return i + 1;
    return fine;
}

// Bars and text side by side at 0, 2/14 and 8/14 of the width, as the EAN symbols print them.
void PercorsoA(ControlloImmagine& leadMain, frmNeed& form, const Blocco& b, int bits)
{
    CodiceABarre& barcod = form.Barcod();
    ControlloImmagine& copia = form.LeadSourceCopy();
    // These sizes must be read before copia is created anew below, which discards the first
    // drawing.
    int lngBarCodeWidth = UltimoNero(copia, true);
    int lngBarCodeHeight = UltimoNero(copia, false);
    const int altezzaBarre = lngBarCodeHeight;
    const QString leggibile = barcod.TestoLeggibile();
    if (b.testo) {
        const QFont font = FontTesto(form.Font(), b.dimensioneTesto);
        // The form measures the text and copia draws it, so both need the same font.
        form.setFont(font);
        copia.setFont(font);
        const double spostamento = form.TextWidth(leggibile.left(1));
        // Shifts the bars right by the width of the first digit, which is printed to their left;
        // the bitmap is widened by the same amount below.
        barcod.setSpostamentoSinistro(Intero(UnitaPagina::PixelX(spostamento)));
        // The text overlaps the lowest 14% of the bars. With bars 100 pixels high and text of 24
        // the total is 100 + 24 - 14 = 110, and the text starts at row 86.
        lngBarCodeHeight = Intero(lngBarCodeHeight + UnitaPagina::PixelY(form.TextHeight(leggibile))
                                  - lngBarCodeHeight * 0.14);
        lngBarCodeWidth = Intero(lngBarCodeWidth + UnitaPagina::PixelX(std::nearbyint(spostamento)));
    }

    // the bars keep the height of the bar area; below it the bitmap stays white for the text
    ControlloImmagine barre;
    // The minimum matters when the text is lower than the overlap: bars of 200 with text of 24
    // give a total of 196, and the bars are held to that.
    barre.CreaBitmap(lngBarCodeWidth, std::min(altezzaBarre, lngBarCodeHeight), bits);
    barcod.Disegna(barre);
    copia.CreaBitmap(lngBarCodeWidth, lngBarCodeHeight, bits);
    copia.Riempi(Qt::white);
    copia.Combina(0, 0, barre.Larghezza(), barre.Altezza(), barre, 0, 0);

    if (b.testo) {
        const int w = copia.Larghezza();
        const int h = copia.Altezza();
        const struct {
            QString testo;
            double x;
        } pezzi[] = {{leggibile.mid(0, 1), 0.0}, {leggibile.mid(1, 6), w / 14.0 * 2}, {leggibile.mid(7, 6), w / 14.0 * 8}};
        // All the white grounds are laid before any text, so the ground of one piece cannot wipe
        // out part of its neighbour's digits.
        for (const auto& pezzo : pezzi) {
            const double alto = UnitaPagina::PixelY(form.TextHeight(pezzo.testo));
            const double largo = UnitaPagina::PixelX(form.TextWidth(pezzo.testo));
            // the text sits on a white ground where the bars run under it
            copia.Disegna([&](QPainter& p) { p.fillRect(QRectF(pezzo.x, h - alto, largo, alto), Qt::white); });
        }
        copia.setDisegnoPersistente(true);
        for (const auto& pezzo : pezzi)
            copia.DisegnaTesto(float(pezzo.x), float(h - UnitaPagina::PixelY(form.TextHeight(pezzo.testo))),
                               pezzo.testo);
        copia.setDisegnoPersistente(false);
    }
    // Rows are dropped from the top, so the text at the bottom stays whole: a height of 110 loses
    // 11 rows, and the other 99 land at b.y.
    const int origineY = Intero(lngBarCodeHeight * 0.1);
    leadMain.Combina(b.x, b.y, copia.Larghezza(), copia.Altezza() - origineY, copia, 0, origineY);
}

// The text turned with the bars: under horizontal bars, to the right of vertical ones.
void PercorsoB(ControlloImmagine& leadMain, frmNeed& form, const Blocco& b, double larghezzaTwips,
               double altezzaTwips)
{
    CodiceABarre& barcod = form.Barcod();
    ControlloImmagine& copia = form.LeadSourceCopy();
    // Without text the first drawing goes to the page at its original size.
    if (b.testo && !barcod.TestoLeggibile().isEmpty()) {
        TestoRuotato& rotext = form.Rotext();
        const QFont font = FontTesto(form.Font(), b.dimensioneTesto);
        form.setFont(font);
        rotext.setFont(font);
        const QString leggibile = barcod.TestoLeggibile();
        rotext.setCaption(leggibile);
        const int w = copia.Larghezza();
        const int h = copia.Altezza();
        if (b.direzione <= 1) {
            rotext.setAngolo(0);
            rotext.setDimensione(larghezzaTwips, form.TextHeight(leggibile));
            // The bitmap grows in pixels while the text control is placed in twips, hence both
            // units here. A block 80 pixels high with text of 24 becomes 104, the text starting at
            // row 80.
            copia.Ingrandisci(w, h + Intero(UnitaPagina::PixelY(rotext.Altezza())));
            rotext.setPosizione(0, altezzaTwips);
        } else {
            rotext.setAngolo(90);
            // At 90 degrees the sides swap: the text height becomes the width of the control, and
            // the bitmap grows to the right instead of downwards.
            rotext.setDimensione(form.TextHeight(leggibile), altezzaTwips);
            copia.Ingrandisci(w + Intero(UnitaPagina::PixelX(rotext.Larghezza())), h);
            rotext.setPosizione(larghezzaTwips, 0);
        }
        rotext.setBox(rotext.Larghezza(), rotext.Altezza());
        rotext.setTrasparente(1);
        rotext.Disegna(copia);
    }
    leadMain.Combina(b.x, b.y, copia.Larghezza(), copia.Altezza(), copia, 0, 0);
}

} // namespace

namespace DisegnoCodiceABarre {

void DisegnaCodiceABarre(ControlloImmagine& leadMain, frmNeed& form, const QString& blocco, MotoreDocumenti* motore)
{
    ControlloImmagine& copia = form.LeadSourceCopy();
    try {
        const Blocco b = Leggi(blocco);
        const double larghezzaTwips = UnitaPagina::TwipsX(b.larghezza);
        const double altezzaTwips = UnitaPagina::TwipsY(b.altezza);
        CodiceABarre& barcod = form.Barcod();
        // Clears the shift that PercorsoA may have left in the shared control from an earlier bar
        // code; otherwise it would carry into this first drawing.
        barcod.setSpostamentoSinistro(0);
        barcod.setSimbologia(b.simbologia);
        barcod.setDirezione(b.direzione);
        barcod.setTerzoParametro(b.terzo);
        barcod.setDati(b.dati);

        const int bits = leadMain.BitsPerPixel();
        copia.CreaBitmap(Intero(UnitaPagina::PixelX(larghezzaTwips)), Intero(UnitaPagina::PixelY(altezzaTwips)), bits);
        // A failed drawing is logged when there is an engine to log to, and the work goes on, so
        // the block is still copied to the page.
        if (!barcod.Disegna(copia) && motore)
            motore->EventoLog(QStringLiteral("DisegnaPaginaDocumentoAggressivo> Codice a barre non disegnato: ")
                                  + barcod.UltimoErrore(),
                              lgmAvviso);

        if (b.direzione <= 1 && (b.simbologia == 13 || b.simbologia == 14))
            PercorsoA(leadMain, form, b, bits);
        else
            PercorsoB(leadMain, form, b, larghezzaTwips, altezzaTwips);
        copia.Libera();
    } catch (const std::exception& errore) {
        // The scratch bitmap is released on this path too. The page is written only by the closing
        // Combina, so an exception raised before it leaves the page as it was.
        copia.Libera();
        ErrorReport::Segnala(QStringLiteral("CreazioniImmaginiArray"), QStringLiteral("DisegnaCodiceABarre"), errore);
    }
}

} // namespace DisegnoCodiceABarre

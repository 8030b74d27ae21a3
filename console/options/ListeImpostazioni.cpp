/*
 * Fills the combo boxes of the settings, selects entries by text or by code, and draws the example
 * pictures. The fillers append under a signal blocker, because Qt makes the first item added to an
 * empty combo box current and would announce it as a pick. Where a stored value is to be selected,
 * that happens after the blocker has gone, so the list's handler runs once for the final choice.
 */
#include "console/options/ListeImpostazioni.h"

#include "platform/print/StampantiInstallate.h"

#include <QComboBox>
#include <QPainter>
#include <QSignalBlocker>

namespace ListeImpostazioni {

namespace {

// The text is decoded as UTF-8 because some entries hold accented letters; the code becomes the
// item's data, which SelezionaValore searches.
void Aggiungi(QComboBox* lista, const char* testo, int valore)
{
    lista->addItem(QString::fromUtf8(testo), valore);
}

// A sheet of paper with a page number.
void Foglio(QPainter& p, int x, const QString& documento, int pagina)
{
    const QRect foglio(x, 8, 22, 30);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(foglio);
    p.drawText(foglio, Qt::AlignCenter, documento + QString::number(pagina));
}

} // namespace

QStringList StampantiDelSistema(const QString& nomeStampanteAcrobat)
{
    // An empty name falls back to the default PDF printer, so the list is built with a usable name
    // in either case.
    return StampantiInstallate(nomeStampanteAcrobat.isEmpty() ? StampantePdfPredefinita : nomeStampanteAcrobat).Elenco();
}

void CaricaListaStampanti(QComboBox* lista, const QStringList& stampanti)
{
    // Every printer gets the code 0, so only the text tells the entries apart: find one with
    // SelezionaTesto, not SelezionaValore.
    const QSignalBlocker blocco(lista);
    for (const QString& nome : stampanti)
        lista->addItem(nome, 0);
    lista->setCurrentIndex(-1);
}

void CaricaListaCedoliniFax(QComboBox* cmbCedoliniFax, QComboBox* cmbTipoCedFax, qint16 StampaCedFax)
{
    {
        // The inner block ends both blockers before the selection below it; inside the block, the
        // handler of cmbCedoliniFax would not hear of the stored mode.
        const QSignalBlocker modi(cmbCedoliniFax);
        const QSignalBlocker tipi(cmbTipoCedFax);
        Aggiungi(cmbCedoliniFax, "Mai", 0);
        Aggiungi(cmbCedoliniFax, "Sempre", 1);
        Aggiungi(cmbCedoliniFax, "Solo se indicati", 2);
        Aggiungi(cmbTipoCedFax, "Semplice", 0);
        Aggiungi(cmbTipoCedFax, "Semplice con porzione di immagine", 1);
        Aggiungi(cmbTipoCedFax, "Semplice con dati frontespizio e porzione di immagine", 2);
        cmbCedoliniFax->setCurrentIndex(-1);
        cmbTipoCedFax->setCurrentIndex(-1);
    }
    // A mode outside 0 to 2 matches no entry and leaves the list without a selection. The slip
    // model list stays unselected in any case.
    SelezionaValore(cmbCedoliniFax, StampaCedFax);
}

void CaricaListaCedoliniEmail(QComboBox* cmbTipoCedEmail)
{
    const QSignalBlocker blocco(cmbTipoCedEmail);
    Aggiungi(cmbTipoCedEmail, "Semplice", 0);
    Aggiungi(cmbTipoCedEmail, "Semplice con porzione di immagine", 1);
    cmbTipoCedEmail->setCurrentIndex(-1);
}

void CaricaListaFormatiImmagini(QComboBox* lista, qint32 FormatoImmaginiFaxModem, Modulo modulo)
{
    // The two editors write the JPEG entries with and without a space, so a search by text must
    // use the wording of the same editor; the codes are equal in both.
    const bool opzioni = modulo == Modulo::Opzioni;
    const std::pair<const char*, int> formati[] = {{"Bmp", 6},
                                                   {opzioni ? "Jpg(JTIF)" : "Jpg (JTIF)", 11},
                                                   {opzioni ? "Jpg(JFIF)" : "Jpg (JFIF)", 10},
                                                   {"Tif", 3},
                                                   {"TifPackBits", 87}};
    int scelto = 0;
    {
        const QSignalBlocker blocco(lista);
        for (const auto& [testo, codice] : formati) {
            Aggiungi(lista, testo, codice);
            // The item just appended is the last one, hence count() - 1. In a list that started
            // empty, code 3 gives index 3 ("Tif"); a code not in the table leaves scelto at 0.
            if (codice == FormatoImmaginiFaxModem)
                scelto = lista->count() - 1;
        }
        // Cleared while signals are blocked, so that the selection below is a change even for
        // index 0. Without it, the first entry would already be current and no signal would
        // follow.
        lista->setCurrentIndex(-1);
    }
    lista->setCurrentIndex(scelto);
}

void CaricaConnessioniRas(QComboBox* cmbConnessioniRAS, const QString& connessioni)
{
    const QSignalBlocker blocco(cmbConnessioniRAS);
    // Splitting an empty string yields one empty piece, which would show as a blank entry.
    if (!connessioni.isEmpty())
        for (const QString& voce : connessioni.split(QLatin1Char('+')))
            cmbConnessioniRAS->addItem(voce, 0);
    cmbConnessioniRAS->setCurrentIndex(-1);
}

void CaricaGestioneCopie(QComboBox* cmbGestioneCopie)
{
    const QSignalBlocker blocco(cmbGestioneCopie);
    Aggiungi(cmbGestioneCopie, "Automatico (l'applicativo seleziona quello più adatto al documento)", 0);
    Aggiungi(cmbGestioneCopie, "Fascicolate da programma ", 1);
    Aggiungi(cmbGestioneCopie, "Delegate alla stampante", 2);
    cmbGestioneCopie->setCurrentIndex(-1);
}

void CaricaStringheModem(QComboBox* inizializzazione, QComboBox* resettaggio, Modulo modulo)
{
    const QSignalBlocker bloccoInizializzazione(inizializzazione);
    const QSignalBlocker bloccoResettaggio(resettaggio);
    Aggiungi(inizializzazione, "", 0);
    Aggiungi(inizializzazione, "AT&FE0V1&C1&D2S0=0", 0);
    // Only this editor offers the third string. All codes are 0 here too, so the entries differ by
    // text alone.
    if (modulo == Modulo::Procedura)
        Aggiungi(inizializzazione, "AT&FE0V1&H3&C1&D2S0=0", 0);
    Aggiungi(resettaggio, "", 0);
    Aggiungi(resettaggio, "ATZ", 0);
}

bool SelezionaTesto(QComboBox* lista, const QString& testo)
{
    // Clearing first means that a failed search leaves no old choice behind, and that choosing the
    // entry already current is signalled again. A connected handler therefore sees index -1 before
    // the new index.
    lista->setCurrentIndex(-1);
    const int indice = lista->findText(testo, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (indice < 0)
        return false;
    lista->setCurrentIndex(indice);
    return true;
}

bool SelezionaValore(QComboBox* lista, int valore)
{
    lista->setCurrentIndex(-1);
    // The first item whose data equals the code wins, so this suits the lists with distinct codes.
    const int indice = lista->findData(valore);
    if (indice < 0)
        return false;
    lista->setCurrentIndex(indice);
    return true;
}

QPixmap ImmagineEsempio(int risorsa)
{
    // The slip models are drawn on a 48 pixel square; model 3 moves the frame down from 4 to 16 to
    // make room for the cover lines.
    if (risorsa >= 1 && risorsa <= 3) {
        QPixmap immagine(48, 48);
        immagine.fill(Qt::white);
        QPainter p(&immagine);
        p.setPen(Qt::black);
        // the slip's framed box of lines, above a piece of the page or below the cover data
        const int alto = risorsa == 3 ? 16 : 4;
        if (risorsa == 3)
            for (int y = 4; y < 14; y += 3)
                p.drawLine(6, y, 30, y);
        p.drawRect(4, alto, 40, 14);
        // Three lines, at 4, 8 and 12 pixels below the top of the frame, which is 14 high.
        for (int y = alto + 4; y < alto + 13; y += 4)
            p.drawLine(8, y, 38, y);
        // The height follows from alto so that the grey page piece ends at 46 in both models: 22 +
        // 24 for model 2, 34 + 12 for model 3.
        if (risorsa >= 2) {
            p.setBrush(QColor(220, 220, 220));
            p.drawRect(4, alto + 18, 40, 48 - alto - 20);
            p.drawText(QRect(4, alto + 18, 40, 48 - alto - 20), Qt::AlignCenter, QStringLiteral("Fax"));
        }
        return immagine;
    }
    // documents A (2 pages), B (1) and C (3) printed in two copies
    const QList<std::pair<QString, int>> fogli = risorsa == 102
        ? QList<std::pair<QString, int>>{{"A", 1}, {"A", 2}, {"A", 1}, {"A", 2}, {"B", 1}, {"B", 1},
                                         {"C", 1}, {"C", 2}, {"C", 3}, {"C", 1}, {"C", 2}, {"C", 3}}
        : risorsa == 103
        ? QList<std::pair<QString, int>>{{"A", 1}, {"A", 1}, {"A", 2}, {"A", 2}, {"B", 1}, {"B", 1},
                                         {"C", 1}, {"C", 1}, {"C", 2}, {"C", 2}, {"C", 3}, {"C", 3}}
        : QList<std::pair<QString, int>>{{"A", 1}, {"A", 2}, {"A", 1}, {"A", 2}, {"B", 1}, {"B", 1},
                                         {"C", 1}, {"C", 2}, {"C", 3}, {"C", 1}, {"C", 2}, {"C", 3}};
    // Any number other than 102 and 103 ends up with the narrowest picture.
    const int larghezza = risorsa == 102 ? 250 : risorsa == 103 ? 242 : 209;
    QPixmap immagine(larghezza, 57);
    immagine.fill(Qt::transparent);
    QPainter p(&immagine);
    QFont carattere = p.font();
    carattere.setPixelSize(9);
    p.setFont(carattere);
    // Twelve sheets leave eleven gaps, and 24 pixels are held back for the last sheet, 22 wide
    // plus its outline. A width of 250 gives 226 / 11 = 20, so each sheet covers the edge of the
    // one before; 209 gives 16 and a deeper overlap.
    const int passo = (larghezza - 24) / (fogli.size() - 1);
    for (int i = 0; i < fogli.size(); ++i)
        Foglio(p, i * passo, fogli[i].first, fogli[i].second);
    return immagine;
}

} // namespace ListeImpostazioni

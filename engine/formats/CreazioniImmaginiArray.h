#pragma once

#include "engine/document/Comuni.h"
#include "engine/formats/ObjFormatoPagina.h"

#include <QString>
#include <QStringList>
#include <QStringView>

class CComandiCaratteri;
class MotoreDocumenti;

// Splitting the rows of one page into command entries. An entry is one text:
//   positions 1-5 first number, 6-7 code, 8-12 second number (five digits with leading zeros), 13- payload.
// Codes: "01" mode (payload a marker), "02" text run (start and end column), "03" bar code, "04" row
// (vertical offset), "05" image, "06" page rotation. The array holds the entries in order, without a free
// last slot. One object serves one page at a time; it holds the page's state (piece length, picture flag).
class CreazioniImmaginiArray {
public:
    // Lines go to the engine log of motore (nullptr: nothing is logged).
    explicit CreazioniImmaginiArray(MotoreDocumenti* motore = nullptr) : m_motore(motore) {}

    quint8 CstLunghezza() const { return m_cstLunghezza; }
    void setCstLunghezza(quint8 valore) { m_cstLunghezza = valore; }
    bool blnPaginaConImmagine() const { return m_paginaConImmagine; }
    void setPaginaConImmagine(bool valore) { m_paginaConImmagine = valore; }

    // One entry. A number outside 0 to 99999 does not fit its field: it is clamped and logged.
    QString VoceComando(qint64 primo, const char* codice, qint64 secondo, QStringView payload = {}) const;

    // A number field of an entry (position, kind, end), read as QString::toInt reads it.
    static int CampoNumerico(QStringView campo, bool* ok = nullptr);

    // Appends an entry; a text run whose payload is empty or only blanks is dropped.
    static void AddComandoArrayX(QString voce, QStringList& strArrayComandi);

    // The entries a row of plain words makes: its row entry and a text run for each word. A page's list reserved
    // for them at once is built faster than one grown entry by entry.
    static qsizetype VociDellaRiga(QStringView riga);

    // One row of a page into its entries (after the row entry that the caller appended). The column step is
    // the page's: a width set by a marker stays in force for the following rows.
    void AccodaComandoArray(qint32 lngRiga, QString strBuffer, qint32 lngPassoRiga, qint32& lngPassoColonna,
                            const ObjFormatoPagina& objectFormatoPagina,
                            const CComandiCaratteri& objectComandiCaratteri, quint8 bytElaborazioneTesto,
                            QStringList& strArrayComandi);

    // Bar code, image and rotation tags of a row: each consumed tag leaves the row; a malformed one stays.
    bool ScomponiRigoComandiSpeciali(QString& strBuffer, QStringList& strArrayComandi);

    // The character-mode markers of a piece of text, in text order; what follows the last one stays in the text.
    bool ScomponiRigoComandi(qint32 lngRiga, qint32& lngColonna, QString& strBuffer, qint32& lngPassoColonna,
                             const ObjFormatoPagina& objectFormatoPagina,
                             const CComandiCaratteri& objectComandiCaratteri, quint8 bytElaborazioneTesto,
                             QStringList& strArrayComandi);

    // Fits a picture into a box keeping its proportions; the picture ends at the box's right or bottom edge.
    // Error 11 for a zero size it divides by, 6 when a product leaves 32 bits.
    static void CalcolaAreaDestinazionePoporzionale(Comuni::udtAreaProporzionale& udtAreaProporzionale,
                                                    bool AllargaSeNecessario);

private:
    void AccodaTesto(QStringView testo, bool perCarattere, qint32& lngColonna, qint32 passo,
                     QStringList& strArrayComandi) const;
    // marcatori: the row holds a character-mode marker
    void AccodaParola(QStringView parola, bool marcatori, qint32 lngRiga, qint32& lngColonna, qint32& lngPassoColonna,
                      const ObjFormatoPagina& formato, const CComandiCaratteri& comandi, quint8 modo,
                      QStringList& strArrayComandi);
    bool CodiceABarre(QString& strBuffer, QStringList& strArrayComandi);
    bool Immagine(QString& strBuffer, QStringList& strArrayComandi);
    bool Rotazione(QString& strBuffer, QStringList& strArrayComandi);
    void Errore(const QString& testo) const;

    MotoreDocumenti* m_motore;
    quint8 m_cstLunghezza = 17;
    bool m_paginaConImmagine = false;
};

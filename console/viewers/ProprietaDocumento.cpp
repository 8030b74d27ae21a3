/*
 * Builds the document's properties pane from static tables, then fills it from a document. The
 * tables hold rows of cells, each cell a caption with one or more field names; the constructor
 * turns them into labels and read-only edits and enters each edit in m_campi under its name.
 * Valorizza reads the document and hands each text to Scrivi, which finds the edit by that name. A
 * name must therefore be spelled alike in the tables and in Valorizza, odd spellings such as
 * "txtCodiceIntestatatio" included.
 */
#include "console/viewers/ProprietaDocumento.h"

#include "common/Italiano.h"
#include "console/lists/FormatiLista.h"
#include "engine/channels/CDatiEmail.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/document/CNumeroFax.h"
#include "engine/document/ObjDocumento.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <initializer_list>

namespace {

// A label and the fields under it.
struct Cella {
    // Read as UTF-8, so a caption may hold accented letters; the field names are read as Latin-1.
    const char* etichetta;
    // At least one name, since the label's buddy is the first of them. Names must be unique across
    // the tables: a repeated one would replace the earlier edit in m_campi.
    std::initializer_list<const char*> campi;
    int larghezza;   // of each field, in pixels
};
using Riga = std::initializer_list<Cella>;

// The constructor passes these rows on as copies of an initializer_list, which copy no cells but
// point to the same ones; at namespace scope the cells outlive such copies.
const Riga generaliPrima[] = {{{"Id documento", {"txtIdDocumento"}, 110}}, {{"Versione", {"txtVersioneDocumento"}, 110}}};
const Riga generali[] = {
    {{"Tipo", {"txtTipoDocumento"}, 60}, {"Data", {"txtDataDocumento"}, 80}, {"Stato", {"txtStatoDocumento"}, 150},
     {"Ora in coda", {"txtOraAccodato"}, 70}, {"Ora elaborato", {"txtOraElaborazione"}, 70}},
    {{"Sigla cliente", {"txtSiglaCliente"}, 110}, {"Codice ditta", {"txtCodiceDitta"}, 80}, {"Utente", {"txtUtenteDocumento"}, 150}},
    {{"Codice", {"txtCodiceIntestatatio"}, 80}, {"Ragione sociale intestatario", {"txtRagioneSocialeIntestatario"}, 240},
     {"Lingua", {"txtLingua"}, 40}},
    {{"Descrizione", {"txtDescrizioneDocumento"}, 380}},
    {{"Errore", {"txtErroreDocumento"}, 380}},
};
// The two time cells put two fields, start and end, under one caption. The width counts for each
// field, so 50 means at least 100 pixels for the pair.
const Riga fax[] = {
    {{"Numero fax", {"txtNumeroFax"}, 130},
     {"Ora richiesta per invio", {"txtOraRichiestaInizioInvio", "txtOraRichiestaFineInvio"}, 50},
     {"Ora di trasmissione", {"txtOraDiInizioTrasmissione", "txtOraDiFineTrasmissione"}, 50},
     {"Durata (s)", {"txtDurataTramissione"}, 60}},
    {{"Oggetto", {"txtOggetto"}, 400}},
    {{"Destinatario", {"txtDestinatario"}, 400}},
    {{"All'attenzione di", {"txtAttenzioneDi"}, 400}},
};
const Riga stampa[] = {
    {{"Stampante di destinazione", {"txtStampante"}, 240}, {"Copie", {"txtCopie"}, 50},
     {"Stampa diretta", {"txtStampaDiretta"}, 50}, {"Fine pagina", {"txtStampaDirettaFinePagina"}, 50},
     {"Foglio bianco", {"txtStampaDirettaFoglioBianco"}, 50}, {"Righe bianche", {"txtStampaDirettaRigheBianche"}, 50}},
};

QFrame* Linea(QFrame::Shape forma, QWidget* padre)
{
    auto* linea = new QFrame(padre);
    linea->setFrameShape(forma);
    linea->setFrameShadow(QFrame::Sunken);
    return linea;
}

// Hours and minutes with a point, on the 24-hour clock: five past two in the afternoon gives
// "14.05". An invalid QDateTime gives an empty text.
QString Ora(const VbDate& valore)
{
    return valore.toDateTime().toString(QStringLiteral("hh.mm"));
}

// A requested time is a text: shown as a time when it reads as one, else as it stands; empty stays empty.
QString OraRichiesta(const QString& testo)
{
    if (testo.isEmpty())
        return testo;
    const auto ora = Italiano::LeggiData(testo);
    return ora ? Ora(*ora) : testo;
}

QString SiNo(bool valore)
{
    return valore ? QStringLiteral("Si") : QStringLiteral("No");
}

} // namespace

ProprietaDocumento::ProprietaDocumento(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("ScrollProprieta"));
    setAccessibleName(QStringLiteral("Proprietà documento"));
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("picProprieta"));
    // Makes one column of rows. The layouts start without a parent and get one when added to the
    // layout around them; labels and edits belong to the area from the start.
    const auto gruppo = [this, area](std::initializer_list<Riga> righe) {
        auto* colonna = new QVBoxLayout;
        for (const Riga& riga : righe) {
            auto* celle = new QHBoxLayout;
            for (const Cella& cella : riga) {
                auto* blocco = new QVBoxLayout;
                blocco->setSpacing(1);
                auto* etichetta = new QLabel(QString::fromUtf8(cella.etichetta), area);
                blocco->addWidget(etichetta);
                auto* campi = new QHBoxLayout;
                for (const char* nome : cella.campi) {
                    auto* campo = new QLineEdit(area);
                    campo->setObjectName(QString::fromLatin1(nome));
                    campo->setAccessibleName(etichetta->text());
                    campo->setReadOnly(true);
                    campo->setMinimumWidth(cella.larghezza);
                    campi->addWidget(campo);
                    m_campi.insert(campo->objectName(), campo);
                }
                // Set after the loop, because the edit has to exist and be in m_campi before it
                // can be the buddy.
                etichetta->setBuddy(m_campi.value(QString::fromLatin1(*cella.campi.begin())));
                blocco->addLayout(campi);
                celle->addLayout(blocco);
            }
            // Takes the spare width, so that the cells stay together at the left; the stretch
            // after the rows does the same for the height.
            celle->addStretch();
            colonna->addLayout(celle);
        }
        colonna->addStretch();
        return colonna;
    };
    // Five columns: the groups stand in 0, 2 and 4 with vertical lines in 1 and 3, and the
    // horizontal line and the print group span all five.
    auto* griglia = new QGridLayout(area);
    griglia->addLayout(gruppo({generaliPrima[0], generaliPrima[1]}), 0, 0);
    griglia->addWidget(Linea(QFrame::VLine, area), 0, 1);
    griglia->addLayout(gruppo({generali[0], generali[1], generali[2], generali[3], generali[4]}), 0, 2);
    griglia->addWidget(Linea(QFrame::VLine, area), 0, 3);
    griglia->addLayout(gruppo({fax[0], fax[1], fax[2], fax[3]}), 0, 4);
    griglia->addWidget(Linea(QFrame::HLine, area), 1, 0, 1, 5);
    griglia->addLayout(gruppo({stampa[0]}), 2, 0, 1, 5);
    // Measured once the groups are in place. The resizable area grows with the pane but does not
    // shrink below this size; the scroll bars come in instead.
    area->setMinimumSize(area->sizeHint());
    setWidget(area);
    setWidgetResizable(true);
}

// The name must be one from the tables, as the edit found is used without a null test.
void ProprietaDocumento::Scrivi(const char* campo, const QString& testo)
{
    QLineEdit* c = m_campi.value(QString::fromLatin1(campo));
    c->setText(testo);
    // setText leaves the cursor at the end, which would scroll a long text to its tail; this shows
    // its beginning.
    c->setCursorPosition(0);
}

// Fields are written without being cleared first, so one whose branch is not taken, such as the
// subject of a print document, keeps the text it had: none in a new pane.
void ProprietaDocumento::Valorizza(ObjDocumento& d)
{
    Scrivi("txtIdDocumento", d.IdDocumento());
    Scrivi("txtDataDocumento", FormatiLista::Data(d.DataDocumento()));
    Scrivi("txtOraAccodato", Ora(d.OraDocumentoInCoda()));
    Scrivi("txtOraElaborazione", Ora(d.OraDocumentoElaborato()));
    Scrivi("txtVersioneDocumento", d.VersioneFileDocumento());
    Scrivi("txtSiglaCliente", d.SiglaClienteDocumento());
    Scrivi("txtCodiceDitta", d.CodiceDittaDocumento());
    Scrivi("txtUtenteDocumento", d.UtenteDocumento());
    Scrivi("txtCodiceIntestatatio", d.CodiceIntestatarioDocumento());
    Scrivi("txtRagioneSocialeIntestatario", d.RagSocIntestatarioDocumento());
    Scrivi("txtDescrizioneDocumento", d.DescrizioneDocumento());
    Scrivi("txtErroreDocumento", d.ErroreDocumento());
    Scrivi("txtStatoDocumento", d.StatoDocumentoDesc());

    // the fax and print groups are written below for every document, whatever its channel
    CDatiFaxModem& datiFax = *d.DatiFaxModem();
    // The subject has a different source by type: the fax data for a fax, the email data for an
    // email.
    switch (d.TipoDocumento()) {
    case vltdFax:
        Scrivi("txtTipoDocumento", QStringLiteral("Fax"));
        Scrivi("txtOggetto", datiFax.Oggetto());
        break;
    case vltdStampa:
        Scrivi("txtTipoDocumento", QStringLiteral("Stampa"));
        break;
    case vltdEmail:
        Scrivi("txtTipoDocumento", QStringLiteral("Email"));
        Scrivi("txtOggetto", d.DatiEmail()->Subject());
        break;
    default:
        break;
    }
    static const char* const lingue[] = {"IT", "IN", "FR", "TE"};
    // The stored language is an index into the table, so 1 shows "IN". A number outside 0 to 3
    // writes nothing.
    if (const int lingua = d.LinguaDocumento(); lingua >= 0 && lingua < 4)
        Scrivi("txtLingua", QString::fromLatin1(lingue[lingua]));

    Scrivi("txtNumeroFax", datiFax.NumeroFax()->NumeroEsteso(true));
    Scrivi("txtOraRichiestaInizioInvio", OraRichiesta(datiFax.OraRichiestaInizioInvio()));
    Scrivi("txtOraRichiestaFineInvio", OraRichiesta(datiFax.OraRichiestaFineInvio()));
    Scrivi("txtOraDiInizioTrasmissione", Ora(datiFax.OraInizioTrasmissione()));
    Scrivi("txtOraDiFineTrasmissione", Ora(datiFax.OraFineTrasmissione()));
    Scrivi("txtDurataTramissione", QString::number(datiFax.DurataTrasmissione()));
    Scrivi("txtDestinatario", datiFax.SocietaDestinatario());
    Scrivi("txtAttenzioneDi", datiFax.NomeDestinatario());

    // Read for all document types, so DatiStampa, like DatiFaxModem above, has to return an object
    // even for an email.
    CDatiStampa& datiStampa = *d.DatiStampa();
    Scrivi("txtStampante", datiStampa.NomeStampante());
    Scrivi("txtCopie", QString::number(datiStampa.NumeroCopie()));
    Scrivi("txtStampaDiretta", SiNo(datiStampa.StampaDiretta()));
    Scrivi("txtStampaDirettaFinePagina", SiNo(datiStampa.StampaDirettaFinePagina()));
    Scrivi("txtStampaDirettaFoglioBianco", SiNo(datiStampa.StampaDirettaFoglioBianco()));
    Scrivi("txtStampaDirettaRigheBianche", QString::number(datiStampa.StampaDirettaRigheBianche()));
}

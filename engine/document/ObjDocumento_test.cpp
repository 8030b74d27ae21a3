/*
 * Checks a document's defaults, its links to its child objects and, above all, what
 * SpostaDocumentoIn does when a document is moved between states. The plain tests build a bare
 * ObjDocumento; the Spostamenti tests import a private file into an engine's list through Nuovo
 * and then move the document. Results are read back from the return value, the state, the
 * channel's queues, the engine's signals, the log and the header file on disk. The engine's busy
 * and shutdown flags decide whether a move is let through, so the tests set them before moving.
 */
#include "engine/document/ObjDocumento.h"

#include "common/ListaTesto.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "engine/channels/CDatiEmail.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/channels/testsupport/ProvaDatiFax.h"
#include "engine/document/CNumeroFax.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/testsupport/FilePrivatoDiProva.h"
#include "engine/document/testsupport/ProvaDocumenti.h"
#include "engine/queues/CDatiNotifica.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/testsupport/ProvaListaFax.h"

#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Priorities above 9 are cut to 9 and lower ones are kept: 10 and 255 both read back as 9, while 0
// and 7 come back unchanged.
TEST(Documento, PrioritaMassima9)
{
    ObjDocumento d;
    for (const auto& [valore, atteso] : {std::pair{7, 7}, {9, 9}, {10, 9}, {255, 9}, {0, 0}}) {
        d.setPrioritaDocumento(static_cast<quint8>(valore));
        EXPECT_EQ(d.PrioritaDocumento(), atteso) << valore;
    }
}

TEST(Documento, DescrizioneDegliStati)
{
    // The index is the state code, so the order of the texts matters. Codes 5 and 6 lie past the
    // named states and show that an unknown code gives a text with its number instead of failing.
    const char* attese[] = {"In coda", "In uscita", "In attesa di responso", "Elaborato", "Respinto",
                            "Stato sconosciuto 5", "Stato sconosciuto 6"};
    for (int stato = 0; stato <= 6; ++stato)
        EXPECT_EQ(ObjDocumento::DescrizioneStato(stato), QString::fromLatin1(attese[stato]));
}

TEST(Documento, NuovoDocumento)
{
    ObjDocumento d;
    // A document without a file has the path "/", so testing FileDocumento for an empty string
    // does not detect it.
    EXPECT_EQ(d.FileDocumento(), QStringLiteral("/"));
    EXPECT_EQ(d.Container_ObjVelmora(), nullptr);
    EXPECT_TRUE(d.PercorsoFileIfp().isEmpty());
    EXPECT_TRUE(d.FileLog().isEmpty());
    EXPECT_EQ(d.ErroreDocumentoServer(), 0);
    EXPECT_FALSE(d.DocumentoCancellato());
    EXPECT_EQ(d.Pagine()->Container_ObjDocumento(), &d);
    EXPECT_EQ(d.Pagine()->CountPagine(), 0);
}

// The second read must give the same pointer as the first, or data stored through the earlier one
// would be lost. The objects must also lead back to the document, including the fax number, which
// is reached through the fax data.
TEST(Documento, DatiDiCanaleCreatiAllaPrimaLettura)
{
    ObjDocumento d;
    CDatiEmail* email = d.DatiEmail();
    EXPECT_EQ(d.DatiEmail(), email);
    EXPECT_EQ(email->Container_ObjDocumento(), &d);
    EXPECT_EQ(d.DatiStampa()->Container_ObjDocumento(), &d);
    EXPECT_EQ(d.DatiFaxModem()->NumeroFax()->Container_ObjDocumento(), &d);
    EXPECT_EQ(d.DatiNotifica()->Container_ObjDocumento(), &d);
}

// A child's link to its document must turn null when the document dies. The page collection is
// held by the test's own shared_ptr, so it outlives the document and can still be asked; numero is
// read only before the reset, because nothing here keeps it alive afterwards.
TEST(Documento, FigliSenzaDocumentoDopoLaFine)
{
    auto d = std::make_unique<ObjDocumento>();
    CNumeroFax* numero = d->DatiFaxModem()->NumeroFax();
    std::shared_ptr<ColPagineDocumento> pagine = std::make_shared<ColPagineDocumento>();
    pagine->setContainer_ObjDocumento(d.get());
    EXPECT_EQ(numero->Container_ObjDocumento(), d.get());
    d.reset();
    EXPECT_EQ(pagine->Container_ObjDocumento(), nullptr);
}

// ---- state moves ----

class Spostamenti : public ::testing::Test {
protected:
    // The members are built in this order: the list needs the folder and the engine, and the log
    // recorder needs the engine, so moving either up would use an object not yet constructed.
    CartellaTemporanea cartella;
    ObjVelmora engine;
    ColListaDocumenti& lista = ProvaDocumenti::Prepara(engine, cartella.path());
    std::shared_ptr<QStringList> log = ProvaDocumenti::Registra(ProvaObjVelmora::objLog(engine));

    // Writes a private file for the id and imports it as the given type; a type other than fax or
    // print is treated as email. The document's own id gets a 0 in front, so a fax made with "F"
    // is looked up as "0F".
    ObjDocumento* Nuovo(enmTipoDocumento tipo, const QString& id)
    {
        const QString file = cartella.scrivi(QStringLiteral("Prv_") + id,
                                             (tipo == vltdFax        ? FilePrivatoDiProva::Fax(id)
                                              : tipo == vltdStampa ? FilePrivatoDiProva::Stampa(id)
                                                                   : FilePrivatoDiProva::Email(id))
                                                 .bytes());
        ObjDocumento* d = tipo == vltdFax        ? ProvaDocumenti::ImportaFax(lista, file)
                          : tipo == vltdStampa ? ProvaDocumenti::ImportaStampa(lista, file)
                                               : ProvaDocumenti::ImportaEmail(lista, file);
        // SpostaDocumentoIn refuses while the engine is busy, so the flag is cleared to let the
        // test's move through.
        ProvaObjVelmora::setServerOccupato(engine, false);
        return d;
    }
    QString StatoNellaTestata(ObjDocumento& d)
    {
        // The state is the fourth line of the header file, index 3. Reading it from disk shows
        // what was saved, not just what is in memory.
        return ListaTesto::Righe(cartella.leggi(QStringLiteral("FileDocumenti/") + d.NomeFileDocumento())).at(3);
    }
};

// One move starting from vlsdInCoda; spostato is both the expected return value and whether the
// state must change.
struct Spostamento {
    enmTipoDocumento tipo;
    enmStatoDocumento destinazione;
    bool spostato;
};

// Email towards vlsdInUscita is not listed because return value and state disagree there: the call
// gives False but the state changes, as EmailInUscitaSenzaServerEmail checks. In this table only a
// fax may go to vlsdInConferma, while vlsdElaborato and vlsdRespinto are open to all three types.
const Spostamento tabella[] = {
    {vltdStampa, vlsdInUscita, false},  {vltdStampa, vlsdInConferma, false}, {vltdStampa, vlsdElaborato, true},
    {vltdStampa, vlsdRespinto, true},   {vltdStampa, vlsdInAttesaPdf, false}, {vltdStampa, vlsdInTrasmissione, false},
    {vltdFax, vlsdInUscita, false},     {vltdFax, vlsdInConferma, true},     {vltdFax, vlsdElaborato, true},
    {vltdFax, vlsdRespinto, true},      {vltdFax, vlsdInAttesaPdf, false},   {vltdFax, vlsdInTrasmissione, false},
    {vltdEmail, vlsdInConferma, false}, {vltdEmail, vlsdElaborato, true},    {vltdEmail, vlsdRespinto, true},
    {vltdEmail, vlsdInAttesaPdf, false}, {vltdEmail, vlsdInTrasmissione, false},
};

TEST_F(Spostamenti, DestinazioniAccettateERifiutatePerCanale)
{
    int n = 0;
    for (const auto& caso : tabella) {
        SCOPED_TRACE(QStringLiteral("tipo %1 verso %2").arg(caso.tipo).arg(caso.destinazione).toStdString());
        // The documents of all cases go into the same list, so the ids run T0, T1 and so on to
        // stay distinct.
        const QString id = QStringLiteral("T%1").arg(n++);
        ObjDocumento* d = Nuovo(caso.tipo, id);
        ASSERT_NE(d, nullptr);
        int nuoviStati = 0;
        // The handler captures nuoviStati, which lives for one pass of the loop. It must be
        // disconnected before the pass ends, or the next move would write to a variable that is
        // gone.
        const auto connessione = QObject::connect(&engine, &ObjVelmora::ObjDocumentoNuovoStato,
                                                  [&](ObjDocumento*, enmStatoDocumento vecchio) {
                                                      ++nuoviStati;
                                                      EXPECT_EQ(vecchio, vlsdInCoda);
                                                  });
        EXPECT_EQ(d->SpostaDocumentoIn(caso.destinazione), caso.spostato);
        QObject::disconnect(connessione);
        EXPECT_EQ(d->StatoDocumento(), caso.spostato ? caso.destinazione : vlsdInCoda);
        EXPECT_EQ(nuoviStati, caso.spostato ? 1 : 0);
        // Checked for refused moves too: the header on disk must agree with the state in memory.
        EXPECT_EQ(StatoNellaTestata(*d), QStringLiteral("\"Stato documento\",%1").arg(d->StatoDocumento()));
        EXPECT_FALSE(engine.ServerOccupato());
        if (!caso.spostato) {
            EXPECT_TRUE(d->ErroreDocumento().isEmpty());
            // A refused destination is logged as well, with its number in place of a description;
            // the first row's document appears as '0T0 '. A "spostato" line alone therefore does
            // not prove that the document moved.
            EXPECT_TRUE(log->contains(QStringLiteral("Documento '0%1 ' spostato da 'In coda' a 'Destinazione sconosciuta "
                                                     "%2'. Spostato manualmente dall'utente")
                                          .arg(id)
                                          .arg(caso.destinazione)));
        }
    }
}

// After each move the fax must be in the new queue and gone from the one it left. The final count
// of one shows that it was moved, not added a second time.
TEST_F(Spostamenti, CodeDelCanaleSeguonoLoStato)
{
    ObjDocumento* fax = Nuovo(vltdFax, QStringLiteral("F"));
    ColListaFax& lista = ProvaDocumenti::ListaFax(engine);
    EXPECT_TRUE(fax->SpostaDocumentoIn(vlsdInConferma));
    EXPECT_FALSE(lista.FaxInCoda()->ExistsDocumento(QStringLiteral("0F")));
    EXPECT_TRUE(lista.FaxInConferma()->ExistsDocumento(QStringLiteral("0F")));
    EXPECT_TRUE(fax->SpostaDocumentoIn(vlsdRespinto));
    EXPECT_FALSE(lista.FaxInConferma()->ExistsDocumento(QStringLiteral("0F")));
    EXPECT_TRUE(lista.FaxRespinti()->ExistsDocumento(QStringLiteral("0F")));
    EXPECT_EQ(lista.CountDocumenti(), 1);
}

TEST_F(Spostamenti, FaxRimessoInCodaDallOperatore)
{
    ObjDocumento* fax = Nuovo(vltdFax, QStringLiteral("R"));
    ASSERT_TRUE(fax->SpostaDocumentoIn(vlsdRespinto));
    EXPECT_TRUE(fax->DatiFaxModem()->TentativiInvio() == 0);
    // The counter is already 0 here, so it is raised to 3 to make the reset visible.
    fax->DatiFaxModem()->setTentativiInvio(3);
    std::vector<bool> stati;
    // Connected after the first move, so only the events of the return to the queue are counted.
    QObject::connect(&engine, &ObjVelmora::ObjDocumentStatoServer, [&](bool occupato) { stati.push_back(occupato); });
    enmStatoDocumento vecchio = vlsdInCoda;
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoNuovoStato,
                     [&](ObjDocumento*, enmStatoDocumento v) { vecchio = v; });
    const VbDate prima = VbDate::Now();
    ASSERT_TRUE(fax->SpostaDocumentoIn(vlsdInCoda));
    // The queue time must be renewed by the move; the bound leaves one second of slack.
    EXPECT_GE(fax->OraDocumentoInCoda(), prima.addSeconds(-1));
    EXPECT_EQ(fax->ErroreDocumento(), QStringLiteral("Spostato manualmente dall'utente"));
    EXPECT_TRUE(fax->DatiFaxModem()->ProssimoTentativoInvio().isZero());
    EXPECT_EQ(fax->DatiFaxModem()->TentativiInvio(), 0);
    EXPECT_EQ(fax->DatiFaxModem()->PagineInviate(), 0);
    EXPECT_FALSE(fax->DatiNotifica()->Notificare());
    EXPECT_TRUE(ProvaDocumenti::MarcatoPerFileRiepilogo(*fax));
    EXPECT_EQ(vecchio, vlsdRespinto);
    // Two events, because the engine was not busy internally beforehand; the email test below sets
    // that flag and expects none.
    EXPECT_EQ(stati.size(), 2u);
    EXPECT_TRUE(log->contains(QStringLiteral("Documento '0R ' spostato da 'Respinto' a 'In coda'. Spostato manualmente "
                                             "dall'utente")));
}

// ServerOccupatoInterno tells the engine's own move from a manual one. With it set, the earlier
// error text stays, no server state event is raised and the log line has no manual note.
TEST_F(Spostamenti, EmailSpostataDalMotoreSegnaLaNotifica)
{
    ObjDocumento* email = Nuovo(vltdEmail, QStringLiteral("E"));
    email->setErroreDocumento(QStringLiteral("precedente"));
    ProvaObjVelmora::setServerOccupatoInterno(engine, true);
    int stati = 0;
    QObject::connect(&engine, &ObjVelmora::ObjDocumentStatoServer, [&](bool) { ++stati; });
    ASSERT_TRUE(email->SpostaDocumentoIn(vlsdElaborato));
    EXPECT_EQ(stati, 0);
    EXPECT_EQ(email->ErroreDocumento(), QStringLiteral("precedente"));
    EXPECT_TRUE(email->DatiNotifica()->Notificare());
    EXPECT_FALSE(email->OraDocumentoElaborato().isZero());
    // contains compares whole lines, so a trailing manual note would make this fail.
    EXPECT_TRUE(log->contains(QStringLiteral("Documento '0E ' spostato da 'In coda' a 'Elaborato'")));
    // The move must leave the internal flag as it found it, since the routine that set it is still
    // running.
    EXPECT_TRUE(ProvaObjVelmora::ServerOccupatoInterno(engine));
}

// Here False does not mean that nothing happened: the email has already changed state and queue
// when the handover to the email server fails, and the reason is left in its error text.
TEST_F(Spostamenti, EmailInUscitaSenzaServerEmail)
{
    ObjDocumento* email = Nuovo(vltdEmail, QStringLiteral("U"));
    EXPECT_FALSE(email->SpostaDocumentoIn(vlsdInUscita));
    EXPECT_EQ(email->StatoDocumento(), vlsdInUscita);
    EXPECT_TRUE(ProvaDocumenti::ListaEmail(engine).EmailInUscita()->ExistsDocumento(QStringLiteral("0U")));
    EXPECT_EQ(email->ErroreDocumento(), QStringLiteral("Impossibile aggiungere il documento id '0U' alla coda del server email. "
                                                       "Errore '440 - Il server non è stato inizializzato'"));
}

TEST_F(Spostamenti, RifiutiSenzaEffetti)
{
    ObjDocumento* d = Nuovo(vltdStampa, QStringLiteral("S"));
    const qsizetype righe = log->size();
    // Asking for the state the document already has is refused without a log line, unlike the two
    // refusals below.
    EXPECT_FALSE(d->SpostaDocumentoIn(vlsdInCoda));
    EXPECT_EQ(log->size(), righe);
    ProvaObjVelmora::setServerOccupato(engine, true);
    EXPECT_FALSE(d->SpostaDocumentoIn(vlsdElaborato));
    EXPECT_EQ(log->last(), QStringLiteral("SpostaIn> Server occupato"));
    // The busy flag is cleared first, so the next refusal can only come from the shutdown request.
    ProvaObjVelmora::setServerOccupato(engine, false);
    ProvaObjVelmora::setRichiestoShutdown(engine, true);
    EXPECT_FALSE(d->SpostaDocumentoIn(vlsdElaborato));
    EXPECT_EQ(log->last(), QStringLiteral("SpostaIn> Richiesto shutdown"));
    EXPECT_EQ(d->StatoDocumento(), vlsdInCoda);
}

// With the header file deleted, the move still succeeds in memory. The missing file is reported
// through ObjDocumentoError, and saving must not create a new one in its place.
TEST_F(Spostamenti, SalvaDocumentoSenzaTestataSegnalaLErrore)
{
    ObjDocumento* d = Nuovo(vltdStampa, QStringLiteral("X"));
    QFile::remove(d->FileDocumento());
    enmObjDocumentoError codice = static_cast<enmObjDocumentoError>(0);
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoError, [&](enmObjDocumentoError c, ObjDocumento*) { codice = c; });
    EXPECT_TRUE(d->SpostaDocumentoIn(vlsdElaborato));
    EXPECT_EQ(codice, od_FileDocumentoMancante);
    EXPECT_FALSE(QFileInfo::exists(d->FileDocumento()));
}

} // namespace

// Each change a client can show of a listed document raises its change count; reading changes nothing.
TEST_F(Spostamenti, OgniModificaAlzaIlContatoreDelleModifiche)
{
    ObjDocumento* fax = Nuovo(vltdFax, QStringLiteral("C"));
    ASSERT_NE(fax, nullptr);
    ColFaxInTrasm& batch = *ProvaDocumenti::ListaFax(engine).FaxInTrasm();
    // The order matters, since a change can depend on an earlier one: the return to the queue
    // needs the rejection, and leaving the batch needs the entry. The fax must also end in
    // vlsdInCoda for the refused move at the end.
    const std::pair<const char*, std::function<void()>> modifiche[] = {
        {"spostato", [&] { fax->SpostaDocumentoIn(vlsdRespinto); }},
        {"rimesso in coda", [&] { fax->SpostaDocumentoIn(vlsdInCoda); }},
        {"errore", [&] { fax->setErroreDocumento(QStringLiteral("Linea occupata")); }},
        {"priorità", [&] { fax->setPrioritaDocumento(7); }},
        {"pagine inviate", [&] { ProvaDatiFax::setPagineInviate(*fax->DatiFaxModem(), 2); }},
        {"entrato nel batch", [&] { ProvaFaxInTrasm::Aggiungi(batch, fax); }},
        {"uscito dal batch", [&] { ProvaFaxInTrasm::RimuoviTutti(batch); }},
    };
    for (const auto& [nome, modifica] : modifiche) {
        SCOPED_TRACE(nome);
        const quint64 prima = fax->ContatoreModifiche();
        modifica();
        // Only growth is required, not a step of one, so a change may raise the count more than
        // once.
        EXPECT_GT(fax->ContatoreModifiche(), prima);
    }
    // Taken after all the changes, so that the reads and the refused move below are measured
    // alone.
    const quint64 letto = fax->ContatoreModifiche();
    (void)fax->DatiFaxModem()->NumeroFax()->NumeroEsteso(true);
    (void)fax->StatoDocumentoDesc();
    EXPECT_FALSE(fax->SpostaDocumentoIn(vlsdInCoda));   // already there: nothing changes
    EXPECT_EQ(fax->ContatoreModifiche(), letto);
}

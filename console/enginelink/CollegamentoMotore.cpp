/*
 * Joins the signals of the engine and of the console's components to the objects that handle them.
 * The constructor builds these handlers around one shared m_blocchi, and each Collega method then
 * connects one source, passing the arguments on unchanged or with the sender in place of a value.
 * The connections are direct and have m_contesto as their receiver, so they end with it. Each
 * Collega method is to be called once per source: lambda connections are not checked for
 * duplicates, and a second call would run each handler twice per event.
 */
#include "console/enginelink/CollegamentoMotore.h"

#include "components/log/ObjLogs.h"
#include "components/sysinfo/objInfoSystem.h"
#include "engine/document/ObjDocumento.h"
#include "engine/server/ObjVelmora.h"

// The order of construction matters: m_aggiornamento goes into m_blocchi, and m_blocchi into most
// of the handlers, so the class must declare them in this order. m_ciclo and m_tick receive the
// same m_stato, through which what one records reaches the other. m_pubblicazione and
// m_archiviazione do without m_blocchi and take the log and the notifier directly.
CollegamentoMotore::CollegamentoMotore(const Parti& p)
    : m_engine(p.engine), m_aggiornamento(p.faccia), m_blocchi(p.faccia, p.log, m_aggiornamento),
      m_documento(m_blocchi, p.engine, p.settaggi), m_ciclo(m_blocchi, p.engine, p.settaggi, m_stato),
      m_consegna(m_blocchi, p.engine), m_componenti(m_blocchi, p.settaggi),
      m_tick(m_blocchi, p.engine, p.log, p.settaggi, m_stato, p.cartellaConsole),
      m_pubblicazione(p.engine, p.log, p.notificatore, p.faccia, p.settaggi, p.cartellaConsole),
      m_archiviazione(p.archivio, p.log, p.notificatore)
{
}

// The lambdas capture pointers to members of this object, so it must stay at the same address for
// as long as the connections live.
void CollegamentoMotore::CollegaMotore()
{
    // Answers by reference are read by the engine when the call returns: direct connections only.
    constexpr auto diretta = Qt::DirectConnection;
    // The pointers are copied into the lambdas. Capturing these locals by reference would leave
    // the lambdas with dangling references once this method returns.
    ObjVelmora* e = &m_engine;
    GestoriDocumento* d = &m_documento;
    QObject::connect(e, &ObjVelmora::ObjDocumentoAccodato, &m_contesto, [d](ObjDocumento* x) { d->mobjctVelmora_ObjDocumentoAccodato(x); }, diretta);
    // Passes the id, where the other events of this group pass the document itself; the handler
    // has no object to consult and must work from the id.
    QObject::connect(e, &ObjVelmora::ObjDocumentoEliminato, &m_contesto, [d](const QString& id) { d->mobjctVelmora_ObjDocumentoEliminato(id); }, diretta);
    QObject::connect(e, &ObjVelmora::ObjDocumentoNuovoStato, &m_contesto,
                     [d](ObjDocumento* x, enmStatoDocumento s) { d->mobjctVelmora_ObjDocumentoNuovoStato(x, s); }, diretta);
    // The error code comes first and the document second, the reverse of the new-state event
    // above.
    QObject::connect(e, &ObjVelmora::ObjDocumentoError, &m_contesto,
                     [d](enmObjDocumentoError c, ObjDocumento* x) { d->mobjctVelmora_ObjDocumentoError(c, x); }, diretta);
    QObject::connect(e, &ObjVelmora::ObjDocumentoFilePdfCreato, &m_contesto,
                     [d](ObjDocumento* x) { d->mobjctVelmora_ObjDocumentoFilePdfCreato(x); }, diretta);
    QObject::connect(e, &ObjVelmora::ObjDocumentoNotificato, &m_contesto,
                     [d](ObjDocumento* x) { d->mobjctVelmora_ObjDocumentoNotificato(x); }, diretta);
    QObject::connect(e, &ObjVelmora::ObjDocumentoStampaCopiaCartacea, &m_contesto,
                     [d](ObjDocumento* x) { d->mobjctVelmora_ObjDocumentoStampaCopiaCartacea(x); }, diretta);
    QObject::connect(e, &ObjVelmora::ObjDocumentoStampaCedolino, &m_contesto,
                     [d](ObjDocumento* x) { d->mobjctVelmora_ObjDocumentoStampaCedolino(x); }, diretta);
    // The bool reference goes through the lambda as a reference. Declared as a plain bool it would
    // not carry the handler's answer back to the engine.
    QObject::connect(e, &ObjVelmora::ObjDocumentoSelezionato, &m_contesto,
                     [d](ObjDocumento* x, bool& a) { d->mobjctVelmora_ObjDocumentoSelezionato(x, a); }, diretta);
    QObject::connect(e, &ObjVelmora::ObjVelmoraInAttesaPDF, &m_contesto,
                     [d](ObjDocumento* x, bool& a) { d->mobjctVelmora_ObjVelmoraInAttesaPDF(x, a); }, diretta);

    // The events of the engine as a whole: start and end of its internal cycle, server state and
    // general errors. Errors of a single document go to the document handlers above.
    GestoriCiclo* c = &m_ciclo;
    QObject::connect(e, &ObjVelmora::ObjVelmoraInzioCicloInterno, &m_contesto, [c] { c->mobjctVelmora_ObjVelmoraInzioCicloInterno(); }, diretta);
    QObject::connect(e, &ObjVelmora::ObjVelmoraFineCicloInterno, &m_contesto, [c] { c->mobjctVelmora_ObjVelmoraFineCicloInterno(); }, diretta);
    QObject::connect(e, &ObjVelmora::ObjDocumentStatoServer, &m_contesto, [c](bool o) { c->mobjctVelmora_ObjDocumentStatoServer(o); }, diretta);
    QObject::connect(e, &ObjVelmora::ObjVelmoraError, &m_contesto, [c](enmObjVelmoraError x) { c->mobjctVelmora_ObjVelmoraError(x); }, diretta);

    // The delivery channels follow one pattern: a start and a progress event with a bool reference
    // for the handler's answer, then an end event that only informs.
    GestoriConsegna* g = &m_consegna;
    QObject::connect(e, &ObjVelmora::ObjVelmoraInizializzazione, &m_contesto,
                     [g](const QString& m, quint8 p) { g->mobjctVelmora_ObjVelmoraInizializzazione(m, p); }, diretta);
    QObject::connect(e, &ObjVelmora::ObjVelmoraArresto, &m_contesto,
                     [g](const QString& m, quint8 p) { g->mobjctVelmora_ObjVelmoraArresto(m, p); }, diretta);
    QObject::connect(e, &ObjVelmora::ObjVelmoraEventoLog, &m_contesto,
                     [g](const QString& t, LogTipiEventi y) { g->mobjctVelmora_ObjVelmoraEventoLog(t, y); }, diretta);
    QObject::connect(e, &ObjVelmora::ObjVelmoraInizializzaPrintServer, &m_contesto,
                     [g](ObjDocumento* x, bool& a) { g->mobjctVelmora_ObjVelmoraInizializzaPrintServer(x, a); }, diretta);
    // Has neither a document nor an answer, so the handler can only take note that it happened.
    QObject::connect(e, &ObjVelmora::ObjDocumentoAperturaJobDiStampa, &m_contesto,
                     [g] { g->mobjctVelmora_ObjDocumentoAperturaJobDiStampa(); }, diretta);
    QObject::connect(e, &ObjVelmora::ObjDocumentoAvanzamentoStampa, &m_contesto,
                     [g](qint32 p, ObjDocumento* x, bool& a) { g->mobjctVelmora_ObjDocumentoAvanzamentoStampa(p, x, a); }, diretta);
    // All the arguments are passed by value here, as in the other end events below: at this point
    // the handler can no longer influence the engine.
    QObject::connect(e, &ObjVelmora::ObjVelmoraTerminaPrintServer, &m_contesto,
                     [g](ObjDocumento* x, const QString& t, qint32 n, bool s) {
                         g->mobjctVelmora_ObjVelmoraTerminaPrintServer(x, t, n, s);
                     }, diretta);
    // The first two arguments have the same type, so the compiler would not notice if they were
    // swapped. Their order must follow the signal's.
    QObject::connect(e, &ObjVelmora::ObjDocumentoAvanzamentoStampaDiretta, &m_contesto,
                     [g](qint32 k, qint32 t, ObjDocumento* x, bool& a) {
                         g->mobjctVelmora_ObjDocumentoAvanzamentoStampaDiretta(k, t, x, a);
                     }, diretta);
    QObject::connect(e, &ObjVelmora::ObjVelmoraInizializzaPDFServer, &m_contesto,
                     [g](ObjDocumento* x, bool& a) { g->mobjctVelmora_ObjVelmoraInizializzaPDFServer(x, a); }, diretta);
    // Kept apart from the progress of an ordinary print, although the arguments are the same: it
    // belongs to the PDF start and end events around it.
    QObject::connect(e, &ObjVelmora::ObjDocumentoAvanzamentoStampaAcrobat, &m_contesto,
                     [g](qint32 p, ObjDocumento* x, bool& a) { g->mobjctVelmora_ObjDocumentoAvanzamentoStampaAcrobat(p, x, a); },
                     diretta);
    QObject::connect(e, &ObjVelmora::ObjVelmoraTerminaPDFServer, &m_contesto,
                     [g](ObjDocumento* x, const QString& t, qint32 n, bool f) {
                         g->mobjctVelmora_ObjVelmoraTerminaPDFServer(x, t, n, f);
                     }, diretta);
    // No document yet: the fax events bring one with the progress alone, while the start and the
    // end work with a number and texts.
    QObject::connect(e, &ObjVelmora::ObjVelmoraInizializzaFaxModem, &m_contesto,
                     [g](qint32 s, const QString& t, bool& a) { g->mobjctVelmora_ObjVelmoraInizializzaFaxModem(s, t, a); }, diretta);
    // Three qint32 stand side by side after the text, and a fourth opens the list. A change to the
    // signal's order would still compile, so compare the two lists by position.
    QObject::connect(e, &ObjVelmora::ObjVelmoraAvanzamentoFaxModem, &m_contesto,
                     [g](qint32 s, const QString& t, qint32 tp, qint32 pa, qint32 pd, quint8 pc, ObjDocumento* x, bool& a) {
                         g->mobjctVelmora_ObjVelmoraAvanzamentoFaxModem(s, t, tp, pa, pd, pc, x, a);
                     }, diretta);
    QObject::connect(e, &ObjVelmora::ObjVelmoraTerminaFaxModem, &m_contesto,
                     [g](qint32 s, const QString& t, qint32 n, const QString& de, bool an) {
                         g->mobjctVelmora_ObjVelmoraTerminaFaxModem(s, t, n, de, an);
                     }, diretta);
    // The answer is the sole argument: the start of the email server does not concern one
    // document.
    QObject::connect(e, &ObjVelmora::ObjVelmoraInizializzaEmailServer, &m_contesto,
                     [g](bool& a) { g->mobjctVelmora_ObjVelmoraInizializzaEmailServer(a); }, diretta);
    // Five qint32 in a row and later two qint16: here above all the order is held by position
    // alone, with no help from the types.
    QObject::connect(e, &ObjVelmora::ObjVelmoraAvanzamentoEmail, &m_contesto,
                     [g](qint32 l, qint32 c, qint32 t, qint32 i, qint32 r, ObjDocumento* x, qint16 bd, qint16 bi, bool& a) {
                         g->mobjctVelmora_ObjVelmoraAvanzamentoEmail(l, c, t, i, r, x, bd, bi, a);
                     }, diretta);
    // Goes to the delivery handlers like the email events around it. Numbers and texts alternate,
    // each number followed by its text.
    QObject::connect(e, &ObjVelmora::ObjVelmoraAvanzamentoRas, &m_contesto,
                     [g](qint32 s, const QString& ds, qint32 n, const QString& de, bool& a) {
                         g->mobjctVelmora_ObjVelmoraAvanzamentoRas(s, ds, n, de, a);
                     }, diretta);
    QObject::connect(e, &ObjVelmora::ObjVelmoraTerminaEmailServer, &m_contesto,
                     [g](const QString& t, qint32 n, const QString& de) { g->mobjctVelmora_ObjVelmoraTerminaEmailServer(t, n, de); },
                     diretta);

    // The idle event has a handler object of its own, which shares m_stato with the cycle handlers
    // connected above.
    TickLibero* t = &m_tick;
    QObject::connect(e, &ObjVelmora::ObjVelmoraLibero, &m_contesto, [t] { t->mobjctVelmora_ObjVelmoraLibero(); }, diretta);

    // These three concern publication and go to an object that reports through the log and the
    // notifier.
    PubblicazioneFaxInternet* p = &m_pubblicazione;
    QObject::connect(e, &ObjVelmora::ObjVelmoraImmaginiDocumentoCreate, &m_contesto,
                     [p](ObjDocumento* x) { p->mobjctVelmora_ObjVelmoraImmaginiDocumentoCreate(x); }, diretta);
    QObject::connect(e, &ObjVelmora::ObjVelmoraDocumentiPubblicati, &m_contesto,
                     [p](enmTipoDocumento x) { p->mobjctVelmora_ObjVelmoraDocumentiPubblicati(x); }, diretta);
    // Both arguments are texts, so a swap would go unnoticed by the compiler.
    QObject::connect(e, &ObjVelmora::ObjVelmoraRiepilogoFaxPubblicato, &m_contesto,
                     [p](const QString& c, const QString& n) { p->mobjctVelmora_ObjVelmoraRiepilogoFaxPubblicato(c, n); }, diretta);

    // The handler can stop the deletion: it sets n to true when the record of a fax or an email
    // cannot be written. The engine must find that answer when the emit returns, or a document
    // could be deleted without a trace in the archive.
    ArchiviazioneDocumenti* a = &m_archiviazione;
    QObject::connect(e, &ObjVelmora::ObjDocumentoEliminazione, &m_contesto,
                     [a](ObjDocumento* x, bool& n) { a->mobjctVelmora_ObjDocumentoEliminazione(x, n); }, diretta);
}

// The client is captured as a pointer and not owned. That holds because Qt drops the connections
// when the client is destroyed, so no lambda runs after it.
void CollegamentoMotore::CollegaFTPClient(ObjFTPClientServer& client)
{
    GestoriComponenti* g = &m_componenti;
    ObjFTPClientServer* c = &client;
    // The QString reference is an answer: the handler may fill it in for the client to read after
    // the emit.
    QObject::connect(c, &ObjFTPClientServer::FTPClientGeneraFileRiepilogo, &m_contesto,
                     [g](QString& f) { g->mobjctFTPClientServer_FTPClientGeneraFileRiepilogo(f); }, Qt::DirectConnection);
    // The status carried by the signal is dropped and the client itself is passed, so the handler
    // takes what it needs from the object.
    QObject::connect(c, &ObjFTPClientServer::FTPClientServerChangeStatus, &m_contesto,
                     [g, c](enmFTPClientServerStatus) { g->mobjctFTPClientServer_FTPClientServerChangeStatus(*c); },
                     Qt::DirectConnection);
    QObject::connect(c, &ObjFTPClientServer::FTPClientServerError, &m_contesto,
                     [g](enmFTPClientServerError x) { g->mobjctFTPClientServer_FTPClientServerError(x); }, Qt::DirectConnection);
    // The last argument is a reference, unlike the two numbers before it, and takes the handler's
    // value back to the client.
    QObject::connect(c, &ObjFTPClientServer::FTPClientServerProgress, &m_contesto,
                     [g](const QString& d, qint16 mi, qint16 ma, qint16& v) {
                         g->mobjctFTPClientServer_FTPClientServerProgress(d, mi, ma, v);
                     }, Qt::DirectConnection);
}

// As for the client, the server must be connected once, and it is not owned.
void CollegamentoMotore::CollegaFTPServer(objFTPServer& server)
{
    GestoriComponenti* g = &m_componenti;
    objFTPServer* s = &server;
    // Opening and closing share one handler, which gets just the number n and is not told which of
    // the two took place.
    QObject::connect(s, &objFTPServer::ObjFTPServerConnessioneAperta, &m_contesto,
                     [g](qint32 n) { g->mobjctFTPServer_ObjFTPServerConnessione(n); }, Qt::DirectConnection);
    QObject::connect(s, &objFTPServer::ObjFTPServerConnessioneChiusa, &m_contesto,
                     [g](qint32 n) { g->mobjctFTPServer_ObjFTPServerConnessione(n); }, Qt::DirectConnection);
    QObject::connect(s, &objFTPServer::ObjFTPServerError, &m_contesto,
                     [g](enmFTPServerError x) { g->mobjctFTPServer_ObjFTPServerError(x); }, Qt::DirectConnection);
    // Again the object stands in for the status value, as with the FTP client.
    QObject::connect(s, &objFTPServer::ObjFTPServerStatoServer, &m_contesto,
                     [g, s](enmFtpServerStatus) { g->mobjctFTPServer_ObjFTPServerStatoServer(*s); }, Qt::DirectConnection);
}

// Being direct, the handler runs inside the log's own emit, so the writer of the row waits until
// it is done.
void CollegamentoMotore::CollegaLog(ObjLogs& log)
{
    GestoriComponenti* g = &m_componenti;
    QObject::connect(&log, &ObjLogs::ObjLogsAventoAccodato, &m_contesto,
                     [g](const QString& t, LogTipiEventi y) { g->mobjctLog_ObjLogsAventoAccodato(t, y); }, Qt::DirectConnection);
}

void CollegamentoMotore::CollegaInfoSistema(objInfoSystem& info)
{
    GestoriComponenti* g = &m_componenti;
    objInfoSystem* i = &info;
    // Of the four figures just the first is passed on. The handler also gets the object itself, in
    // place of the three left out.
    QObject::connect(i, &objInfoSystem::Aggiornamento, &m_contesto,
                     [g, i](qint32 cpu, qint32, qint32, qint32) { g->mobjInfoSistema_Aggiornamento(*i, cpu); }, Qt::DirectConnection);
}

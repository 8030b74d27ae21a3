/*
 * Gives tests a prepared but not started engine and a way to reach its documents, queues and
 * pages. Prepara comes first: it creates the folders, builds the lists and settings, links them to
 * the engine and hands them over. The other helpers mostly forward one call to the object they are
 * given, and those that fetch a queue or a setting rely on what Prepara installed. Two helpers
 * listen to signals, one for the length of a call and one for as long as the log lives.
 */
#pragma once

#include "components/log/ObjLogs.h"
#include "engine/channels/CDatiEmail.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/ColListaEmail.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/ColListaStampe.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"

#include <QDir>
#include <QObject>
#include <QStringList>
#include <memory>

// Test access for the document model's tests: an engine that was not started, with its working folders, the
// document list, the channel lists and the settings the documents read, all linked.
class ProvaDocumenti {
public:
    // Prepares engine on the working folder percorso and returns its document list.
    static ColListaDocumenti& Prepara(ObjVelmora& engine, const QString& percorso)
    {
        // Comes before everything else, since the next line already uses the engine's log.
        ProvaObjVelmora::Prepara(engine, percorso);
        ProvaObjVelmora::objLog(engine)->InizializzaLog(QStringLiteral("Velcore"), percorso, false);
        // The folders are made under percorso, and mkpath also creates the missing parents, so
        // FileDocumenti needs no entry of its own.
        for (const char* cartella : {"TmpVelSrv", "FileDocumenti/FileCorpiOriginali", "FileDocumenti/FileCorpiImmagini",
                                     "FileDocumenti/FileBodyEmail", "FileDocumenti/Rapporti Fax",
                                     "FileDocumenti/Rapporti Email"})
            QDir(percorso).mkpath(QString::fromLatin1(cartella));
        auto lista = std::make_shared<ColListaDocumenti>();
        // The list is linked to the engine before it is handed over, and the same order is kept
        // for the queues and the e-mail settings below. The documents take one kind of link, the
        // queues and the e-mail settings another.
        lista->setContainer_ObjVelmora(ProvaObjVelmora::LegameDocumenti(&engine));
        ProvaObjVelmora::setListaDocumenti(engine, lista);
        auto stampe = std::make_shared<ColListaStampe>();
        stampe->setContainer_ObjVelmora(ProvaObjVelmora::LegameCode(&engine));
        ProvaObjVelmora::setListaStampe(engine, stampe);
        auto fax = std::make_shared<ColListaFax>();
        fax->setContainer_ObjVelmora(ProvaObjVelmora::LegameCode(&engine));
        ProvaObjVelmora::setListaFax(engine, fax);
        auto email = std::make_shared<ColListaEmail>();
        email->setContainer_ObjVelmora(ProvaObjVelmora::LegameCode(&engine));
        ProvaObjVelmora::setListaEmail(engine, email);
        // The fax settings are the one object here that gets no link to the engine.
        ProvaObjVelmora::setProprietaFax(engine, std::make_shared<CProprietaFax>());
        auto proprietaEmail = std::make_shared<CProprietaEmail>();
        proprietaEmail->setContainer_ObjVelmora(ProvaObjVelmora::LegameCode(&engine));
        ProvaObjVelmora::setProprietaEmail(engine, proprietaEmail);
        // The local share of ownership ends on return, so the reference is good only while the
        // engine keeps this list; it must not be used after the engine is gone or has been given
        // another list.
        return *lista;
    }

    // These five dereference what the engine holds without a check, so they may be called only
    // after Prepara.
    static CProprietaFax& ProprietaFax(ObjVelmora& e) { return *e.ProprietaFax(); }
    static CProprietaEmail& ProprietaEmail(ObjVelmora& e) { return *e.ProprietaEmail(); }
    static ColListaStampe& ListaStampe(ObjVelmora& e) { return *e.ListaStampe(); }
    static ColListaFax& ListaFax(ObjVelmora& e) { return *e.ListaFax(); }
    static ColListaEmail& ListaEmail(ObjVelmora& e) { return *e.ListaEmail(); }

    static ObjDocumento* ImportaFax(ColListaDocumenti& l, const QString& file) { return l.ImportaFileFaxPrivato(file); }
    static ObjDocumento* ImportaStampa(ColListaDocumenti& l, const QString& file)
    {
        return l.ImportaFileStampaPrivato(file);
    }
    static ObjDocumento* ImportaEmail(ColListaDocumenti& l, const QString& file)
    {
        return l.ImportaFileEmailPrivato(file);
    }
    static void AddDocumento(ColListaDocumenti& l, const std::shared_ptr<ObjDocumento>& d, bool accodato)
    {
        l.AddDocumento(d, accodato);
    }
    static void RemoveAllDocumenti(ColListaDocumenti& l) { l.RemoveAllDocumenti(); }
    // The start's check of the stored files and the reload, as the engine runs them.
    static void ControllaCaricaDocumenti(ColListaDocumenti& l, QStringList* annunci = nullptr)
    {
        // The list serves only to find its engine, and the reload then runs on the engine as a
        // whole. A list without its link cannot be used here.
        ObjVelmora& engine = *l.Motore()->Container_ObjVelmora();
        // The connection has no receiver object to end it, and the function holds a plain pointer
        // to the caller's list. That is why it is cut right after the reload: a later announcement
        // would otherwise write to a list that may no longer exist.
        const auto connessione = QObject::connect(&engine, &ObjVelmora::ObjVelmoraInizializzazione,
                                                  [annunci](const QString& testo, quint8) {
                                                      if (annunci)
                                                          annunci->append(testo);
                                                  });
        ProvaObjVelmora::CaricaDocumenti(engine);
        QObject::disconnect(connessione);
    }
    static void setIdDocumento(ObjDocumento& d, const QString& id) { d.setIdDocumento(id); }
    // For a document a test made itself: it gets the same kind of link that Prepara gives the
    // document list.
    static void setContainer(ObjDocumento& d, ObjVelmora* engine)
    {
        d.setContainer_ObjVelmora(ProvaObjVelmora::LegameDocumenti(engine));
    }
    static void setCliente(ObjDocumento& d, const QString& sigla, const QString& ditta, enmLinguaDocumento lingua)
    {
        d.setSiglaClienteDocumento(sigla);
        d.setCodiceDittaDocumento(ditta);
        d.setLinguaDocumento(lingua);
    }
    static void setRigoTestoEmail(ObjDocumento& d, qint16 indice, const QString& testo) { d.DatiEmail()->setRigoTestoEmail(indice, testo); }
    // The sender's name is fixed, and the subject takes the id the document has at this moment.
    // Set the id first: with 0A17 the subject is "Documento 0A17", and a later change of id does
    // not alter it.
    static void setIndirizziEmail(ObjDocumento& d, const QString& server, const QString& fromAddr, const QString& a)
    {
        CDatiEmail& e = *d.DatiEmail();
        e.setMailServer(server);
        e.setFrom(QStringLiteral("Ufficio"));
        e.setFromAddr(fromAddr);
        e.setSendToAddr(a);
        e.setSubject(QStringLiteral("Documento ") + d.IdDocumento());
    }
    static void setAttachFiles(ObjDocumento& d, const QString& v) { d.DatiEmail()->setAttachFiles(v); }
    static void setTipoDocumento(ObjDocumento& d, enmTipoDocumento t) { d.setTipoDocumento(t); }
    static void setStatoDocumento(ObjDocumento& d, enmStatoDocumento s) { d.setStatoDocumento(s); }
    static bool MarcatoPerFileRiepilogo(const ObjDocumento& d) { return d.MarcatoPerFileRiepilogo(); }
    // Changes the mark on this document only; no list is told about it here.
    static void setMarcatoPerFileRiepilogo(ObjDocumento& d, bool v) { d.setMarcatoPerFileRiepilogo(v); }
    static void setOraDocumentoElaborato(ObjDocumento& d, const VbDate& v) { d.setOraDocumentoElaborato(v); }
    static void setOraDocumentoInserito(ObjDocumento& d, const VbDate& v) { d.setOraDocumentoInserito(v); }
    static void setNumeroVolteElaborato(ObjDocumento& d, qint16 v) { d.setNumeroVolteElaborato(v); }

    // The lines written to a log, as they arrive.
    static std::shared_ptr<QStringList> Registra(ObjLogs* log)
    {
        // The list is shared between the caller and the connection, so it stays valid whichever
        // goes first, and nothing needs disconnecting. The connection lasts as long as the log: a
        // second call on the same log gives a second list, and both receive the later lines. Lines
        // written before the call are not in it.
        auto righe = std::make_shared<QStringList>();
        QObject::connect(log, &ObjLogs::ObjLogsAventoAccodato,
                         [righe](const QString& testo, LogTipiEventi) { righe->append(testo); });
        return righe;
    }
    static ObjLogs* LogDocumento(ObjDocumento& d) { return d.LogDocumento(); }
};

// Test access to the pages' engine-internal members.
class ProvaPagine {
public:
    static void Aggiungi(ColPagineDocumento& pagine, qint32 numero)
    {
        auto pagina = std::make_shared<ObjPaginaDocumento>();
        // The number is set before the page is added, so the collection never receives a page
        // still without one.
        pagina->setNumeroPagina(numero);
        pagine.AddPagina(pagina);
    }
    static bool Esiste(const ColPagineDocumento& pagine, qint32 numero) { return pagine.ExistsPagina(numero); }
    static void Fascicolazione(ObjPaginaDocumento& p, qint32 valore) { p.setTipoFascicolazione(valore); }
    static void Colori(ObjPaginaDocumento& p, enmBitsPixel valore) { p.setColoriPrevisti(valore); }
    // Changes the number on the page alone. The collection is not called, so a test using this on
    // a page already added should not count on a lookup by the new number.
    static void Numero(ObjPaginaDocumento& p, qint32 valore) { p.setNumeroPagina(valore); }
    // Folder and file name are kept as two separate values, so both are set together here to keep
    // them from pointing to different images.
    static void Immagine(ObjPaginaDocumento& p, const QString& cartella, const QString& nome)
    {
        p.setPercorsoFileImmagine(cartella);
        p.setNomeFileImmagine(nome);
    }
};

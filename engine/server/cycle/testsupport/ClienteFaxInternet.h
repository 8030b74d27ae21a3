#pragma once

// The two other sides of the internet-fax road, for the tests: the client's publication of page images, index
// and request files and, at the engine's idle tick, its hand-over of the outcome files (as the console does it);
// and the internet-fax service, which reads a published request and puts one outcome file per fax into the
// publication folder.

#include "common/ListaTesto.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/ObjVelmora.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>

class ClienteFaxInternet {
public:
    // Publishes into pubblicazione and takes the outcome files in through arrivo; the events of the road are
    // appended to eventi.
    ClienteFaxInternet(ObjVelmora& engine, QString pubblicazione, QString arrivo, QStringList& eventi)
        : m_engine(engine), m_pubblicazione(std::move(pubblicazione)), m_arrivo(std::move(arrivo)), m_eventi(eventi)
    {
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraImmaginiDocumentoCreate, &engine,
                         [this](ObjDocumento* d) { ImmaginiCreate(*d); }, Qt::DirectConnection);
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraDocumentiPubblicati, &engine,
                         [this](enmTipoDocumento t) { DocumentiPubblicati(t); }, Qt::DirectConnection);
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraLibero, &engine, [this] { ConsegnaEsiti(); },
                         Qt::DirectConnection);
    }

private:
    // The outcome files left in the publication folder move to the arrival folder; every ".nef" there is handed
    // to the engine; applied or discarded files are deleted with the fax's published request and folder, a
    // declined one stays.
    void ConsegnaEsiti()
    {
        const QStringList nef = {QStringLiteral("*.nef")};
        for (const QString& nome : QDir(m_pubblicazione).entryList(nef, QDir::Files))
            QFile::rename(m_pubblicazione + u'/' + nome, m_arrivo + u'/' + nome);
        for (const QString& nome : QDir(m_arrivo).entryList(nef, QDir::Files, QDir::Name)) {
            enmEsitoFileNef esito = vlefScartato;
            const QString id = m_engine.ListaFax()->FaxInConferma()->EleboraFileNef(m_arrivo + u'/' + nome, &esito);
            if (esito == vlefRifiutato)
                continue;
            QFile::remove(m_arrivo + u'/' + nome);
            if (!id.isEmpty()) {
                QFile::remove(m_pubblicazione + u'/' + id + QStringLiteral(".ifr"));
                QDir(m_pubblicazione + u'/' + id).removeRecursively();
            }
        }
    }

    void ImmaginiCreate(ObjDocumento& d)
    {
        m_eventi << QStringLiteral("immagini ") + d.IdDocumento();
        const QString cartella = m_pubblicazione + u'/' + d.IdDocumento();
        QDir().mkpath(cartella);
        for (const auto& pagina : *d.Pagine())
            QFile::copy(pagina->FileImmagine(), cartella + u'/' + pagina->NomeFileImmagine());
        const QString nome = d.CreaFileIfp();
        QFile::copy(d.PercorsoFileIfp() + u'/' + nome, cartella + QStringLiteral("/VlIfp.unk"));
        QFile::rename(cartella + QStringLiteral("/VlIfp.unk"), cartella + u'/' + nome);
    }

    void DocumentiPubblicati(enmTipoDocumento tipo)
    {
        m_eventi << QStringLiteral("pubblicati %1").arg(int(tipo));
        ColFaxInTrasm& batch = *m_engine.ListaFax()->FaxInTrasm();
        // Called twice, as the console does: the second finds the file.
        const QString nome = batch.CreaFileIfr();
        if (nome.isEmpty() || batch.CreaFileIfr() != nome)
            return;
        QFile::remove(m_pubblicazione + QStringLiteral("/VlIfr.unk"));
        QFile::copy(batch.PercorsoFileIfr() + u'/' + nome, m_pubblicazione + QStringLiteral("/VlIfr.unk"));
        QFile::rename(m_pubblicazione + QStringLiteral("/VlIfr.unk"), m_pubblicazione + u'/' + nome);
    }

    ObjVelmora& m_engine;
    QString m_pubblicazione;
    QString m_arrivo;
    QStringList& m_eventi;
};

// The internet-fax service: for each published request, the outcome of each of its faxes as the test decides
// (a fax without an outcome gets no file).
class ServizioFaxInternet {
public:
    struct Esito {
        bool inviato = true;
        QString errore;
    };

    // The ids of every published request not read before; each outcome file goes into the publication folder.
    QStringList Rispondi(const QString& pubblicazione, const QMap<QString, Esito>& esiti)
    {
        QStringList letti;
        for (const QString& nome : QDir(pubblicazione).entryList({QStringLiteral("*.ifr")}, QDir::Files, QDir::Name)) {
            if (m_letti.contains(nome))
                continue;
            m_letti << nome;
            const auto righe = ListaTesto::LeggiFile(pubblicazione + u'/' + nome);
            if (!righe)
                continue;
            for (const auto& riga : *righe) {
                if (riga.size() != 2 || riga[0].testo() != QStringLiteral("Id documento"))
                    continue;
                const QString id = riga[1].testo();
                letti << id;
                if (!esiti.contains(id))
                    continue;
                const Esito& e = esiti.value(id);
                QByteArray nef = ListaTesto::Scrittore().testo(QStringLiteral("Versione file nef")).testo(QStringLiteral("01.00.00")).riga();
                nef += ListaTesto::Scrittore().testo(QStringLiteral("Id documento")).testo(id).riga();
                nef += ListaTesto::Scrittore().testo(QStringLiteral("Esito")).testo(e.inviato ? QStringLiteral("True") : QStringLiteral("False")).riga();
                nef += ListaTesto::Scrittore().testo(QStringLiteral("Errore")).testo(e.errore).riga();
                // Under a temporary name first: the client never takes a half-written outcome.
                const QString finale = pubblicazione + u'/' + id + QStringLiteral(".nef");
                QFile file(finale + QStringLiteral(".tmp"));
                if (file.open(QIODevice::WriteOnly) && file.write(nef) == nef.size() && file.flush())
                    file.rename(finale);
            }
        }
        return letti;
    }

private:
    QStringList m_letti;
};

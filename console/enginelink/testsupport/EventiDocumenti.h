#pragma once

#include "engine/document/ObjDocumento.h"
#include "engine/server/ObjVelmora.h"

#include <QFile>
#include <QMap>
#include <QStringList>

// The document events of an engine in the order they came: "accodato <id>", "stato <id> <state>",
// "eliminazione <id>"; the ids queued by document type, and each deleted document's log as it was when its
// deletion was announced (after the handlers connected before, the console's archiving among them).
struct EventiDocumenti {
    QStringList eventi;
    QMap<enmTipoDocumento, QString> ids;
    QMap<QString, QByteArray> logEliminati;

    explicit EventiDocumenti(ObjVelmora& engine)
    {
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoAccodato, &engine, [this](ObjDocumento* d) {
            eventi << "accodato " + d->IdDocumento();
            ids[d->TipoDocumento()] = d->IdDocumento();
        });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoNuovoStato, &engine, [this](ObjDocumento* d, enmStatoDocumento) {
            eventi << QStringLiteral("stato %1 %2").arg(d->IdDocumento()).arg(int(d->StatoDocumento()));
        });
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoEliminazione, &engine, [this](ObjDocumento* d, bool&) {
            eventi << "eliminazione " + d->IdDocumento();
            QFile log(d->FileLog());
            logEliminati[d->IdDocumento()] = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        });
    }

    bool Stato(const QString& id, int stato) const { return eventi.contains(QStringLiteral("stato %1 %2").arg(id).arg(stato)); }
    bool Eliminato(const QString& id) const { return eventi.contains("eliminazione " + id); }
    QString Testo() const { return eventi.join(u'\n'); }
};

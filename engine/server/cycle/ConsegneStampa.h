#pragma once

#include "platform/print/LavoroConGettone.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class ObjDocumento;

// Whether a print document's job reached the print server in an earlier life of the engine, one that ended
// before it could record the document as printed. Every job of a document carries a token: the installation,
// the moment the document was queued, its attempt and its id. The jobs of a printer that carry one are read once
// per printer and engine life, before this life sends any there, so a job of this life is never taken for an
// earlier one.
class ConsegneStampa {
public:
    // The installation's part of the tokens: 8 hex digits of the SHA-1 of the host name and the data folder, so
    // that installations printing to one print server never take each other's jobs for their own.
    static QString Installazione(const QString& host, const QString& cartellaDati);

    // "installation-yyyyMMddHHmmss/attempt/id", at most 200 bytes: a longer id goes as "#" and its SHA-1.
    static QString Gettone(const QString& installazione, const ObjDocumento& documento);

    struct Esito {
        enum Tipo { DaStampare, Consegnato, Ignoto };
        Tipo tipo = DaStampare;
        int lavoro = 0;   // the job found, for Consegnato
    };
    // The jobs with a token of a printer, as PrintControl::LavoriConGettone gives them.
    using Lavori = std::function<std::optional<QList<LavoroConGettone>>(const QString& stampante)>;

    explicit ConsegneStampa(Lavori lavori) : m_leggi(std::move(lavori)) {}

    // Consegnato when the printer holds a job of the document's token from this attempt or a later one that
    // the server received whole and did not cancel or abort; Ignoto when the server cannot say (asked again
    // next time).
    Esito Cerca(const QString& stampante, const QString& installazione, const ObjDocumento& documento);

private:
    struct Voce {
        qint32 tentativo = 0;
        LavoroConGettone lavoro;
    };
    Lavori m_leggi;
    // By printer, then by the token without its attempt.
    QHash<QString, QHash<QString, QList<Voce>>> m_lavori;
};

#pragma once

#include "platform/imaging/ControlloImmagine.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <memory>

// The background images of the formats, loaded once per format file and kept until the file changes or the
// formats are reloaded, so that pages do not read their background again.
class CacheSfondiFormati {
public:
    // The loaded image of the file; VelmoraError (53, 75, 321) as the imaging control's load raises it.
    std::shared_ptr<const ControlloImmagine> Sfondo(const QString& fileImmagine);

    void Rimuovi(const QString& fileImmagine) { m_sfondi.remove(fileImmagine); }
    void Svuota() { m_sfondi.clear(); }
    qsizetype Count() const { return m_sfondi.size(); }

private:
    struct Voce {
        std::shared_ptr<const ControlloImmagine> immagine;
        QDateTime modificato;
        qint64 dimensione = 0;
    };

    QHash<QString, Voce> m_sfondi;
};

/*
 * Returns a background from memory while the file's time and size match those noted at loading,
 * and otherwise loads it again.
 */
#include "engine/formats/CacheSfondiFormati.h"

#include <QFileInfo>

std::shared_ptr<const ControlloImmagine> CacheSfondiFormati::Sfondo(const QString& fileImmagine)
{
    const QFileInfo info(fileImmagine);
    const auto trovato = m_sfondi.constFind(fileImmagine);
    if (trovato != m_sfondi.constEnd() && info.exists() && trovato->modificato == info.lastModified()
        && trovato->dimensione == info.size())
        return trovato->immagine;

    // Removed before the load, so that a load that raises leaves no stale entry behind.
    m_sfondi.remove(fileImmagine);
    auto immagine = std::make_shared<ControlloImmagine>();
    immagine->Carica(fileImmagine);
    m_sfondi.insert(fileImmagine, {immagine, info.lastModified(), info.size()});
    return immagine;
}

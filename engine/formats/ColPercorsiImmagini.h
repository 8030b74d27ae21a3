#pragma once

#include "common/LogTipiEventi.h"
#include "engine/formats/ObjPercorsoImmagini.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class MotoreDocumenti;
class ObjVelmora;

// The ordered list of image folders: the standard folder "ImmaginiStandard" of the working folder first
// (never saved, never removed), then the operator's folders as "PathImg.txt" keeps them.
class ColPercorsiImmagini {
public:
    using Lista = std::vector<std::shared_ptr<ObjPercorsoImmagini>>;

    ColPercorsiImmagini() = default;

    // ---- public interface, in slot order ----
    // The first folder, in list order, that holds the image; "" when none does or the name is empty.
    QString ControllaEsistenzaFile(const QString& NomeFile) const;
    // Reloads the list from "PathImg.txt"; False when the file is missing, of another version or damaged.
    bool CaricaPercorsi();
    // Rewrites "PathImg.txt" (under a temporary name, then renamed) from the folders after the standard one.
    void SalvaPercorsi();
    void RemoveAllPercorsi();
    void AddPercorso(const std::shared_ptr<ObjPercorsoImmagini>& objectPercorsoImmagine);
    // A position (0 the standard folder) or a path compared regardless of case; nullptr when none.
    ObjPercorsoImmagini* ItemPercorso(const QVariant& KeyPercorso) const;
    qint32 CountPercorsi() const { return static_cast<qint32>(m_col.size()); }
    // Removes what the key names, except the standard folder.
    void RemovePercorso(const QVariant& KeyPercorso);
    Lista::const_iterator begin() const { return m_col.begin(); }
    Lista::const_iterator end() const { return m_col.end(); }

    static QString VersioneFile() { return QStringLiteral("01.00.00"); }

private:
    friend class ObjVelmora;
    friend class ProvaFormati;

    bool ExistsPercorso(const QVariant& KeyPercorso) const;
    void CreaPercorsoDiDefault();
    void setContainer_ObjVelmora(std::weak_ptr<MotoreDocumenti> motore) { m_motore = std::move(motore); }
    std::shared_ptr<MotoreDocumenti> Motore() const { return m_motore.lock(); }

    // The index that the key names; -1 when none.
    qint64 Indice(const QVariant& KeyPercorso) const;
    QString PercorsoStandard() const;
    QString FileLista() const;
    void EventoLog(const QString& testo, LogTipiEventi tipo) const;

    Lista m_col;
    std::weak_ptr<MotoreDocumenti> m_motore;
};

#pragma once

#include <QString>
#include <memory>

class MotoreDocumenti;
class ObjVelmora;

// One image folder: its path without a trailing "/", whether it exists, and the lookup of an image file in it.
class ObjPercorsoImmagini {
public:
    ObjPercorsoImmagini() = default;

    QString PercorsoImmagini() const { return m_percorsoImmagini; }
    // Error 449 "Argomento non facoltativo" for an empty path or "/" alone; one trailing "/" is taken off.
    void setPercorsoImmagini(const QString& Nuovo_PercorsoImmagini);
    // Nothing links a folder object, so this is nullptr unless the engine linked it.
    ObjVelmora* Container_ObjVelmora() const;
    bool ControllaPercorso() const;
    // The full path of the image file in this folder, or "". A name with a point is taken whole; one without
    // is tried with ".jpg", ".bmp" and ".tif" in this order. Letter case is not significant. A name that is
    // not a bare file name finds nothing and is logged as a warning.
    QString ControllaEsistenzaFile(const QString& NomeFile) const;

private:
    friend class ColPercorsiImmagini;
    friend class ProvaFormati;

    void setContainer_ObjVelmora(std::weak_ptr<MotoreDocumenti> motore) { m_motore = std::move(motore); }
    std::shared_ptr<MotoreDocumenti> Motore() const { return m_motore.lock(); }
    // Warnings go to the engine log of the folder's own link or of the list that asks (logEngine).
    QString CercaFile(const QString& NomeFile, MotoreDocumenti* logEngine) const;

    QString m_percorsoImmagini;
    std::weak_ptr<MotoreDocumenti> m_motore;
};

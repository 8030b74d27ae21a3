/*
 * Wraps an ObjVelmora of its own and hands each call on to it, so a program can use the engine
 * without its header. The constructor connects two engine signals to the signals of this object,
 * before a start can raise them. The getters of collections and settings raise error 440 until
 * InizializzaServer has been called, since the engine checks for its start.
 */
#include "engine/server/MotoreEditorFormati.h"

#include "engine/document/ObjDocumento.h"
#include "engine/server/ObjVelmora.h"

MotoreEditorFormati::MotoreEditorFormati() : m_motore(std::make_unique<ObjVelmora>())
{
    // direct, as the engine object's own: the program handles each event before the engine goes on
    connect(m_motore.get(), &ObjVelmora::ObjDocumentoAccodato, this, &MotoreEditorFormati::ObjDocumentoAccodato,
            Qt::DirectConnection);
    connect(m_motore.get(), &ObjVelmora::ObjVelmoraError, this, &MotoreEditorFormati::ObjVelmoraError,
            Qt::DirectConnection);
}

// Defined here, where ObjVelmora is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
MotoreEditorFormati::~MotoreEditorFormati() = default;

void MotoreEditorFormati::setCartellaFormati(const QString& cartella)
{
    m_motore->setCartellaFormati(cartella);
}

QString MotoreEditorFormati::CartellaFormati() const
{
    return m_motore->CartellaFormati();
}

void MotoreEditorFormati::setRilevaFaxModemAllAvvio(bool rileva)
{
    m_motore->setRilevaFaxModemAllAvvio(rileva);
}

void MotoreEditorFormati::InizializzaServer(const QString& cartellaLavoro, const QString& sigleClienti)
{
    m_motore->InizializzaServer(cartellaLavoro, sigleClienti, false);
}

bool MotoreEditorFormati::ServerInizializzato() const
{
    return m_motore->ServerInizializzato();
}

QString MotoreEditorFormati::PercorsoApplicazione() const
{
    return m_motore->PercorsoApplicazione();
}

CProprietaEmail* MotoreEditorFormati::ProprietaEmail() const
{
    return m_motore->ProprietaEmail();
}

ColListaDocumenti* MotoreEditorFormati::ListaDocumenti() const
{
    return m_motore->ListaDocumenti();
}

ColFormatiPagine* MotoreEditorFormati::FormatiPagine() const
{
    return m_motore->FormatiPagine();
}

enmEsitoImportazione MotoreEditorFormati::ImportaFileEvl(const QString& file)
{
    return m_motore->ImportaFileEvl(file);
}

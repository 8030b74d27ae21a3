#pragma once

#include "engine/document/ObjDocumento.h"
#include "engine/document/testsupport/FilePrivatoDiProva.h"
#include "engine/document/testsupport/ProvaDocumenti.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <vector>

// Stored documents (headers and bodies) written into a working folder by the document model itself, as an
// engine leaves them behind, for the tests of the start.
struct DocumentoArchiviato {
    QString id;
    enmTipoDocumento tipo;
    enmStatoDocumento stato;
};

class DocumentiArchiviati {
public:
    // Every channel in every state its queues keep (outgoing e-mails only come from the e-mail server's hand-over).
    static std::vector<DocumentoArchiviato> OgniCanaleEStato()
    {
        return {
            {QStringLiteral("0F1"), vltdFax, vlsdInCoda},       {QStringLiteral("0F2"), vltdFax, vlsdInConferma},
            {QStringLiteral("0F3"), vltdFax, vlsdElaborato},    {QStringLiteral("0F4"), vltdFax, vlsdRespinto},
            {QStringLiteral("0S1"), vltdStampa, vlsdInCoda},    {QStringLiteral("0S2"), vltdStampa, vlsdElaborato},
            {QStringLiteral("0S3"), vltdStampa, vlsdRespinto},  {QStringLiteral("0E1"), vltdEmail, vlsdInCoda},
            {QStringLiteral("0E3"), vltdEmail, vlsdElaborato},  {QStringLiteral("0E4"), vltdEmail, vlsdRespinto},
        };
    }

    // Writes the documents under percorso through an engine of its own, which is gone when this returns.
    static void Scrivi(const QString& percorso, const std::vector<DocumentoArchiviato>& documenti)
    {
        QTemporaryDir privati;
        ObjVelmora engine;
        ColListaDocumenti& lista = ProvaDocumenti::Prepara(engine, percorso);
        for (const DocumentoArchiviato& d : documenti) {
            const QString id = d.id.mid(1);   // the filing puts the "0" in front
            const QString file = privati.filePath(QStringLiteral("Prv_") + id);
            QFile privato(file);
            if (!privato.open(QIODevice::WriteOnly) || privato.write(Privato(d.tipo, id).bytes()) < 0)
                continue;
            privato.close();
            ObjDocumento* documento = Importa(lista, d.tipo, file);
            // The filing leaves the engine marked busy, as inside the import that normally calls it.
            ProvaObjVelmora::setServerOccupato(engine, false);
            if (documento && d.stato != vlsdInCoda)
                documento->SpostaDocumentoIn(d.stato);
        }
    }

private:
    static FilePrivatoDiProva Privato(enmTipoDocumento tipo, const QString& id)
    {
        switch (tipo) {
        case vltdFax: return FilePrivatoDiProva::Fax(id);
        case vltdStampa: return FilePrivatoDiProva::Stampa(id);
        default: return FilePrivatoDiProva::Email(id);
        }
    }

    static ObjDocumento* Importa(ColListaDocumenti& lista, enmTipoDocumento tipo, const QString& file)
    {
        switch (tipo) {
        case vltdFax: return ProvaDocumenti::ImportaFax(lista, file);
        case vltdStampa: return ProvaDocumenti::ImportaStampa(lista, file);
        default: return ProvaDocumenti::ImportaEmail(lista, file);
        }
    }
};

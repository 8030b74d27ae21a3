/*
 * Turns a job name into the path of a PDF inside the configured folder and hands out a writer for
 * it. Apri takes its path from FileDelLavoro, so the name and folder are checked before a File
 * exists, and a refusal is logged and reaches the caller as a null pointer. The caller writes the
 * parts and must finish with Conferma.
 */
#include "platform/print/PdfPrinter.h"

#include "common/ErrorReport.h"
#include "common/Percorsi.h"

#include <QFileInfo>

bool PdfPrinter::HaNome(const QString& nome) const
{
    return !m_nome.isEmpty() && Percorsi::StessoNome(nome, m_nome);
}

QString PdfPrinter::FileDelLavoro(const QString& nomeLavoro) const
{
    const QString file = nomeLavoro + QStringLiteral(".pdf");
    // The bare name is checked too, since the suffix can hide a bad one: ".." would become
    // "...pdf", no longer the parent folder.
    if (!Percorsi::NomeSemplice(nomeLavoro) || !Percorsi::NomeSemplice(file)) {
        ErrorReport::Segnala("PdfPrinter", "FileDelLavoro",
                             QStringLiteral("Nome del lavoro non valido per un file: '%1'").arg(nomeLavoro));
        return {};
    }
    if (m_cartella.isEmpty() || !QFileInfo(m_cartella).isDir()) {
        ErrorReport::Segnala("PdfPrinter", "FileDelLavoro",
                             QStringLiteral("Cartella dei file PDF inesistente: '%1'").arg(m_cartella));
        return {};
    }
    const auto percorso = Percorsi::Unisci(m_cartella, file);
    if (!percorso) {
        ErrorReport::Segnala("PdfPrinter", "FileDelLavoro",
                             QStringLiteral("Il file '%1' uscirebbe dalla cartella dei file PDF").arg(file));
        return {};
    }
    return *percorso;
}

std::unique_ptr<PdfPrinter::File> PdfPrinter::Apri(const QString& nomeLavoro) const
{
    const QString percorso = FileDelLavoro(nomeLavoro);
    if (percorso.isEmpty())
        return nullptr;
    return std::make_unique<File>(percorso);
}

bool PdfPrinter::File::Conferma()
{
    if (m_file.Conferma(true))
        return true;
    ErrorReport::Segnala("PdfPrinter", "Scrivi", QStringLiteral("Impossibile scrivere '%1'").arg(m_percorso));
    return false;
}

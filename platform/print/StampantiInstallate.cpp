/*
 * Joins what the CUPS server reports with one PDF printer made up here from its name. The listings
 * append it last, while reading and resuming compare the name first and so settle the PDF printer
 * without a request to the server.
 */
#include "platform/print/StampantiInstallate.h"

#include "common/Percorsi.h"
#include "platform/print/AttributiIpp.h"
#include "platform/print/CupsPrinters.h"
#include "platform/print/RipresaStampante.h"

#include <cups/cups.h>

QStringList StampantiInstallate::Elenco(bool* serverRaggiunto) const
{
    return ElencoDa(CupsPrinters::Elenco(), serverRaggiunto);
}

QStringList StampantiInstallate::ElencoDa(const std::optional<QStringList>& code, bool* serverRaggiunto) const
{
    // Told apart here because value_or below turns an unreachable server into the same empty list
    // as a server without queues.
    if (serverRaggiunto)
        *serverRaggiunto = code.has_value();
    QStringList nomi = code.value_or(QStringList());
    if (!m_nomePdf.isEmpty() && !nomi.contains(m_nomePdf, Qt::CaseInsensitive))
        nomi << m_nomePdf;
    return nomi;
}

QList<PrinterState> StampantiInstallate::Enumera() const
{
    QList<PrinterState> stampanti = AttributiIpp::Tutte().value_or(QList<PrinterState>());
    if (m_nomePdf.isEmpty())
        return stampanti;
    for (const PrinterState& stato : stampanti) {
        // A second entry of the same name could not be told from the queue, so the list stays as
        // it is.
        if (Percorsi::StessoNome(stato.Nome, m_nomePdf))
            return stampanti;
    }
    stampanti << StatoPdf();
    return stampanti;
}

std::optional<PrinterState> StampantiInstallate::Leggi(const QString& nome) const
{
    if (SuPdf(nome))
        return StatoPdf();
    return AttributiIpp::Stampante(nome);
}

bool StampantiInstallate::Riprendi(const QString& nome) const
{
    return !SuPdf(nome) && RiprendiStampante(nome);
}

QString StampantiInstallate::Errore()
{
    return QString::fromUtf8(cupsLastErrorString());
}

bool StampantiInstallate::SuPdf(const QString& nome) const
{
    // Without a PDF name nothing matches, not even an empty nome.
    return !m_nomePdf.isEmpty() && Percorsi::StessoNome(nome, m_nomePdf);
}

PrinterState StampantiInstallate::StatoPdf() const
{
    // Fields not set here keep the defaults of PrinterState.
    PrinterState stato;
    stato.Nome = m_nomePdf;
    stato.Modello = QStringLiteral("Velmora PDF");
    stato.Motivi << QStringLiteral("none");
    return stato;
}

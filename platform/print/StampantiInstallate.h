#pragma once

#include "platform/print/PrinterState.h"

#include <QList>
#include <QStringList>
#include <optional>

// The printers a job can go to: the CUPS queues in the server's order and, when its name is set, the PDF
// printer of our own after them (unless a queue has its name).
class StampantiInstallate {
public:
    StampantiInstallate() = default;
    explicit StampantiInstallate(QString nomeStampantePdf) : m_nomePdf(std::move(nomeStampantePdf)) {}

    const QString& NomeStampantePdf() const { return m_nomePdf; }

    // Their names; where the print server cannot be asked, only the PDF printer, and serverRaggiunto (when
    // given) false, with the reason in Errore().
    QStringList Elenco(bool* serverRaggiunto = nullptr) const;
    // The same from the queue names the server gave (nullopt: it could not be asked).
    QStringList ElencoDa(const std::optional<QStringList>& code, bool* serverRaggiunto = nullptr) const;
    // The state of every one; of the server's queues none where the server cannot be asked.
    QList<PrinterState> Enumera() const;
    // The state of one, found regardless of case and named as the server names it; nullopt when unknown.
    std::optional<PrinterState> Leggi(const QString& nome) const;
    // Puts a stopped queue back to work; false when that was refused.
    bool Riprendi(const QString& nome) const;

    // Why the last request of this thread to the print server failed.
    static QString Errore();

private:
    bool SuPdf(const QString& nome) const;
    PrinterState StatoPdf() const;

    QString m_nomePdf;
};

#pragma once

#include "platform/print/CupsJob.h"

#include <QByteArray>
#include <QString>

// The raw-text print component: text lines sent unchanged to a printer as one raw CUPS job, so that the
// printer's own fonts and control codes do the layout. Lines go out in Windows-1252, each ended by CR LF.
class RawPrintJob {
public:
    enum Errore : long {
        Nessuno = 0,
        LavoroNonAperto = 1,     // a line, form feed or end without an open job
        LavoroGiaAperto = 2,
        LavoroRifiutato = 3,     // the print server refused the job or its data
    };

    QString Version() const;

    const QString& JobTitle() const { return m_titolo; }
    void setJobTitle(const QString& titolo) { m_titolo = titolo; }
    // The token the jobs opened from now on carry on the print server ("" for none).
    void setGettone(const QString& gettone) { m_lavoro.setGettone(gettone); }

    void OpenJob(const QString& stampante);
    void WriteLine(const QString& testo);
    void FormFeed();
    void EndJob();
    void AbortJob();

    long ErrorCode() const { return m_errore; }
    int JobId() const { return m_lavoro.Id(); }

private:
    bool Aperto();

    QString m_titolo;
    bool m_aperto = false;
    QByteArray m_dati;
    CupsJob m_lavoro;
    long m_errore = Nessuno;
};

#pragma once

#include <QMessageBox>
#include <QString>

// The checks and completions of a transaction the operator adds to the FTP list, shared by both editors.
// Host files use "/"; a "\" typed in one becomes "/". PC files use "/" and may begin with "<PATH>", the
// program folder.
namespace AggiuntaTransazioneFtp {

enum class Fuoco { Nessuno, Verso, FileHost, FilePc };

struct Esito {
    bool aggiunta = false;
    QString messaggio;                        // the refusal, empty when added
    QMessageBox::Icon icona = QMessageBox::NoIcon;
    Fuoco fuoco = Fuoco::Nessuno;
    QString host;                             // the texts the boxes show now (completed when added)
    QString pc;
};

// direzione: -1 none chosen, 0 from the host to the PC, 1 from the PC to the host. A receive creates its PC
// folder (one level).
Esito Controlla(int direzione, const QString& host, const QString& pc, const QString& cartellaProgramma);

// The PC folder with "<PATH>" (in any case) replaced by the program folder.
QString CartellaEspansa(const QString& cartellaPc, const QString& cartellaProgramma);

} // namespace AggiuntaTransazioneFtp

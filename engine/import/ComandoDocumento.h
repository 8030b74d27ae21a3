#pragma once

#include <QString>

class MotoreImportazione;

// enmComandoDocumento
enum enmComandoDocumento {
    vlcdAnnullaInvio = 0,
    vlcdRinvio = 1,
    vlcdInvioImmediato = 2,
};

// ElaboraFileComando: a command document acts on the queued fax that it names.
class ComandoDocumento {
public:
    explicit ComandoDocumento(MotoreImportazione& motore) : m_motore(motore) {}

    // False when the block is not a valid command document (the reason is logged).
    bool ElaboraFileComando(const QByteArray& contenuto);

private:
    void Annulla(const QString& chiave, const QString& momento, const QString& utente);
    void Rinvia(const QString& chiave, const QString& momento, const QString& utente);
    void InviaSubito(const QString& chiave, const QString& momento, const QString& utente);
    void Sposta(const QString& chiave, int stato, const QString& errore);
    void Rifiuta(const QString& chiave);
    void Log(const QString& testo, int tipo) const;

    MotoreImportazione& m_motore;
};

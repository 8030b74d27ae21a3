#pragma once

#include "console/lists/DescrittoreLista.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <functional>
#include <memory>
#include <span>
#include <vector>

// The rows of a list window: per row the document's id, the texts shown, the picture and the tooltip, never the
// document itself. A refresh walks the documents and follows them cell by cell: new documents are appended,
// changed cells announced by row span, rows of documents gone removed in ranges from the end; the model is
// never reset, so a sorting proxy and the selection keep their state.
class ModelloListaDocumenti : public QAbstractTableModel {
    Q_OBJECT
public:
    // What a row is made of: a signature of the document that changes whenever the row may (its change
    // count), and the writing of the row; the context is what every row also depends on (the engine's
    // settings): when it changes, every row is written again.
    struct Lettura {
        QString contesto;
        std::function<quint64(ObjDocumento& documento)> firma;
        std::function<void(ObjDocumento& documento, RigaDocumento& riga)> scrivi;
    };

    ModelloListaDocumenti(std::span<const ColonnaLista> colonne, QList<QIcon> icone, QObject* parent = nullptr);

    // Rows of documents whose signature is the one last seen are left as they are; the others are written
    // again and compared cell by cell.
    void Aggiorna(const DocumentiLista& documenti, const Lettura& lettura);

    // The row of that id, compared regardless of case; -1 when none.
    int RigaDi(const QString& id) const;
    const RigaDocumento& Riga(int riga) const { return m_righe[size_t(riga)]->riga; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override;

private:
    // An id as the engine compares it: regardless of case.
    struct Chiave {
        QString id;
        friend bool operator==(const Chiave& a, const Chiave& b) { return a.id.compare(b.id, Qt::CaseInsensitive) == 0; }
    };
    friend size_t qHash(const Chiave& chiave, size_t seme);

    // The cells of the stored row that differ from the one just read, taken over; one bit per column changed
    // (the picture and the tooltip count as the first column).
    static quint64 Confronta(RigaDocumento& memorizzata, RigaDocumento& letta);
    struct Voce;
    // The row of the document's id, or nullptr; the row after the last one found is tried first, as the
    // documents come in the order of their rows.
    Voce* Trova(const QString& id, int seguente) const;
    // One signal per span of consecutive rows and run of columns changed in it, so that a sorting proxy
    // sorts again only when its sort column changed.
    void SegnalaCambiate(std::vector<std::pair<Voce*, quint64>>& voci);
    void RimuoviNonVisitate();
    // A row with its index, the signature it was written for and the refresh that last found its document;
    // held by pointer, so that removals move pointers only and the ids' index stays valid.
    struct Voce {
        RigaDocumento riga;
        int indice = 0;
        quint64 firma = 0;
        quint64 visita = 0;
    };
    void Accoda(std::vector<std::unique_ptr<Voce>>& nuove);

    std::span<const ColonnaLista> m_colonne;
    QList<QIcon> m_icone;
    std::vector<std::unique_ptr<Voce>> m_righe;
    QString m_contesto;
    quint64 m_giro = 0;
    QHash<Chiave, Voce*> m_indice;
};

#pragma once

#include "engine/document/LettoreCoppie.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The headers of a reload read ahead, in their order, on the process's thread pool: each one's bytes read, split
// into lines and its values decoded while the documents before it are made. The headers go in batches; a batch
// not begun by the time it is wanted is read on the asking thread, so a busy pool only costs the time ahead.
class LetturaTestate {
public:
    LetturaTestate(QString cartella, QStringList nomi);
    ~LetturaTestate();
    LetturaTestate(const LetturaTestate&) = delete;
    LetturaTestate& operator=(const LetturaTestate&) = delete;

    // The next header of the list, prepared; nothing when it could not be read (or its name is no plain file name).
    std::optional<LettoreCoppie> Prossima();

    // One header read and prepared on the asking thread, as Prossima gives it; its values shared with those in
    // noti (and added to it), which must not outlive the header.
    static std::optional<LettoreCoppie> Leggi(const QString& cartella, const QString& nome,
                                              LettoreCoppie::ValoriNoti* noti = nullptr);

    // The first batch is small, for the first document soon; each next one twice the one before, up to the
    // largest: every batch begun wakes a thread of the pool, which costs a while of its own.
    static constexpr qsizetype PrimoLotto = 32;    // headers of the first batch
    static constexpr qsizetype PerLotto = 128;     // headers of a batch at most
    static constexpr size_t LottiAvanti = 4;       // batches read ahead at most

private:
    struct Lotto;
    void Avvia(size_t lotto);

    QString m_cartella;
    QStringList m_nomi;
    std::vector<qsizetype> m_inizi;                // where each batch begins in m_nomi
    std::vector<std::shared_ptr<Lotto>> m_lotti;   // by index, while begun and not used up
    std::vector<std::optional<LettoreCoppie>> m_corrente;   // the batch being handed out
    qsizetype m_inizioCorrente = 0;                // its first header's place in m_nomi
    size_t m_lottoSeguente = 0;                    // the batch after it
    qsizetype m_prossima = 0;
};

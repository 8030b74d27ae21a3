/*
 * Cuts the list of names into batches, has a few of them read on the thread pool, and hands the
 * headers out one at a time in list order. The pool task, Prossima and the destructor compete for
 * a batch through its Inizia flag, so it is read at most once. The result travels through the
 * batch's promise. Prossima keeps its place in plain members, so it is for one thread at a time.
 */
#include "engine/document/LetturaTestate.h"

#include "common/Percorsi.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <future>

struct LetturaTestate::Lotto {
    QString cartella;
    QStringList nomi;
    std::atomic_flag iniziato;
    std::promise<std::vector<std::optional<LettoreCoppie>>> promessa;

    // True for the one thread that takes the batch.
    bool Inizia() { return !iniziato.test_and_set(); }
    void Esegui()
    {
        std::vector<std::optional<LettoreCoppie>> testate;
        testate.reserve(size_t(nomi.size()));
        // the batch's headers share their equal values; the bytes they are known by stay with the headers
        LettoreCoppie::ValoriNoti noti;
        for (const QString& nome : nomi)
            testate.push_back(Leggi(cartella, nome, &noti));
        promessa.set_value(std::move(testate));
    }
};

LetturaTestate::LetturaTestate(QString cartella, QStringList nomi)
    : m_cartella(std::move(cartella)), m_nomi(std::move(nomi))
{
    // With 32 first and 128 at most, the batches begin at 0, 32, 96, 224, 352 and so on.
    for (qsizetype inizio = 0, n = PrimoLotto; inizio < m_nomi.size(); inizio += n, n = std::min(n * 2, PerLotto))
        m_inizi.push_back(inizio);
    m_lotti.resize(m_inizi.size());
    for (size_t i = 0; i < LottiAvanti && i < m_lotti.size(); ++i)
        Avvia(i);
}

LetturaTestate::~LetturaTestate()
{
    // The batches begun and never used end here, or are not begun at all.
    for (const std::shared_ptr<Lotto>& lotto : m_lotti)
        if (lotto && !lotto->Inizia())
            lotto->promessa.get_future().wait();
}

std::optional<LettoreCoppie> LetturaTestate::Leggi(const QString& cartella, const QString& nome,
                                                  LettoreCoppie::ValoriNoti* noti)
{
    if (!Percorsi::NomeSemplice(nome))
        return std::nullopt;
    std::optional<QByteArray> contenuto = Percorsi::LeggiTutto(cartella + QLatin1Char('/') + nome);
    if (!contenuto)
        return std::nullopt;
    std::optional<LettoreCoppie> testata(std::in_place, *contenuto);
    testata->Prepara(noti);
    return testata;
}

void LetturaTestate::Avvia(size_t indice)
{
    auto lotto = std::make_shared<Lotto>();
    lotto->cartella = m_cartella;
    const qsizetype fine = indice + 1 < m_inizi.size() ? m_inizi[indice + 1] : m_nomi.size();
    lotto->nomi = m_nomi.mid(m_inizi[indice], fine - m_inizi[indice]);
    m_lotti[indice] = lotto;
    // The task holds its own reference to the batch, so it may run after this object is gone.
    QThreadPool::globalInstance()->start([lotto] {
        if (lotto->Inizia())
            lotto->Esegui();
    });
}

std::optional<LettoreCoppie> LetturaTestate::Prossima()
{
    const qsizetype indice = m_prossima++;
    if (indice >= m_nomi.size())
        return std::nullopt;
    // True at the first header of a batch, the only moment a new one is fetched.
    if (m_lottoSeguente < m_inizi.size() && indice == m_inizi[m_lottoSeguente]) {
        const size_t lotto = m_lottoSeguente++;
        // Taking batch 0 starts batch 4, as the constructor started 0 to 3.
        if (lotto + LottiAvanti < m_lotti.size())
            Avvia(lotto + LottiAvanti);
        const std::shared_ptr<Lotto> corrente = std::move(m_lotti[lotto]);
        auto risultato = corrente->promessa.get_future();
        // If the pool has not begun the batch it is read here; otherwise get() below waits for it.
        if (corrente->Inizia())
            corrente->Esegui();
        m_corrente = risultato.get();
        m_inizioCorrente = indice;
    }
    // Moved out, as each header is handed out once.
    return std::move(m_corrente[size_t(indice - m_inizioCorrente)]);
}

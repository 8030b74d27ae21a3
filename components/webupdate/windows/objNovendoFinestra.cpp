/*
 * Ties a web update to its progress window: the update's signals feed the window's slots, and the
 * window's Annulla comes back as a cancellation request.
 */
#include "components/webupdate/objNovendo.h"

#include "common/FinestreOggetto.h"
#include "components/webupdate/windows/frmNovendo.h"

#include <QPushButton>

void objNovendo::MostraFinestra()
{
    auto* finestra = new frmNovendo(m_nomeApplicazione);
    connect(this, &objNovendo::StatoDownload, finestra, &frmNovendo::MostraStato);
    connect(this, &objNovendo::Download, finestra, &frmNovendo::MostraDownload);
    connect(this, &objNovendo::AvanzamentoDownload, finestra, &frmNovendo::MostraAvanzamentoDownload);
    connect(this, &objNovendo::AvanzamentoAggiornamento, finestra, &frmNovendo::MostraAvanzamento);
    connect(this, &objNovendo::AnnullaAbilitato, finestra->cmdAnnulla, &QWidget::setEnabled);
    connect(finestra, &frmNovendo::Annulla, this, &objNovendo::RichiestaAnnullamento);
    finestra->show();
    // The window has no parent and a QPointer does not own it, so it must be deleted explicitly;
    // the pointer then becomes null by itself.
    m_finestra = finestra;
}

void objNovendo::InstallaFinestre()
{
    // The lambda may call the private MostraFinestra because it is written inside a member.
    FinestreOggetto<objNovendo>::Installa([](objNovendo& novendo) { novendo.MostraFinestra(); });
}

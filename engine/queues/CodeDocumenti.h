#pragma once

#include "engine/queues/ColCodaDocumenti.h"

// The per-state and working queues that have the plain queue shape; each keeps its own name. The fax batch in
// transmission and the faxes awaiting confirmation have classes of their own.

class ColStampeInCoda final : public ColCodaDocumenti {};
class ColStampeEffettuate final : public ColCodaDocumenti {};
class ColStampeRespinte final : public ColCodaDocumenti {};

class ColFaxInCoda final : public ColCodaDocumenti {};
class ColFaxInviati final : public ColCodaDocumenti {};
class ColFaxRespinti final : public ColCodaDocumenti {};

class ColEmailInCoda final : public ColCodaDocumenti {};
class ColEmailInviate final : public ColCodaDocumenti {};
class ColEmailRespinte final : public ColCodaDocumenti {};
class ColEmailInAttesaPdf final : public ColCodaDocumenti {};

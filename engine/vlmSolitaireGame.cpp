#include "engine/vlmSolitaireGame.h"

#include "engine/vlmFailure.h"
#include "engine/vlmRandom.h"
#include "engine/vlmShuffle.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <new>

namespace {

// The work pile must be able to hold a whole deck while the deal loads it.
std::uint32_t WorkCapacity(std::int32_t cards) {
    return std::max<std::uint32_t>(vlmPileLimits::kDefaultCapacity, static_cast<std::uint32_t>(cards));
}

} // namespace

vlmSolitaireGame::vlmSolitaireGame(vlmGameDefinition definition, std::string name)
    : definition_(std::move(definition)), name_(std::move(name)),
      work_(vlmPileLimits::kDefaultCapacity), carried_(vlmPileLimits::kDefaultCapacity),
      scratch_(vlmPileLimits::kDefaultCapacity), events_(&vlmNullGameEvents::Instance()) {
    vlmTemplateSettings& t = definition_.table;
    if (!t.deckType.CreateDeck(deck_, t.deckCount, t.freecellShuffle))
        throw vlmFailure("vlmSolitaireType::CreateDeck");
    t.cardCount = t.deckCount * t.deckType.CardsInPlayPerDeck();
    const std::uint32_t room = WorkCapacity(deck_.Count());
    if (!work_.Initialize(room) || !carried_.Initialize(room) || !scratch_.Initialize(room))
        throw vlmFailure("vlmSolitaireType::CreateDeck");
}

vlmSolitaireGame::~vlmSolitaireGame() = default;

void vlmSolitaireGame::SetLayoutSize(double width, double height) {
    layoutWidth_ = width;
    layoutHeight_ = height;
}

void vlmSolitaireGame::SetEvents(vlmGameEvents* events) {
    events_ = events ? events : &vlmNullGameEvents::Instance();
}

// ------------------------------------------------------------------ table

vlmPile* vlmSolitaireGame::PileAt(std::int32_t type, std::int32_t index) const {
    return definition_.piles.Find(type, index);
}

vlmPile* vlmSolitaireGame::PileAt(const vlmCardLocation& location) const {
    return PileAt(location.pileType, location.pileIndex);
}

vlmPile* vlmSolitaireGame::PileHolding(const vlmCard* card, std::int32_t* position) const {
    if (!card) return nullptr;
    for (vlmPile* pile : AllPiles())
        for (std::int32_t i = 0; i < pile->Count(); ++i)
            if (pile->At(i) == card) {
                if (position) *position = i;
                return pile;
            }
    return nullptr;
}

std::int32_t vlmSolitaireGame::CalendarYear() const {
    if (calendarYear_ > 0) return calendarYear_;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

// ------------------------------------------------------------------ dealing

void vlmSolitaireGame::NewDeal(std::int32_t number) {
    gameNumber_ = number;
    history_.Clear();
    snapshot_.reset();
    ended_ = false;
    vlmRandom::Global().Seed(number);
    PlaySound(vlmSound::shuffle);
    Shuffle();
    Deal();
    UpdatePiles();
    NotifyStatus();
}

void vlmSolitaireGame::Shuffle() {
    const vlmTemplateSettings& t = definition_.table;
    vlmShuffleDeck(deck_, vlmRandom::Global(), gameNumber_, {t.deckType, t.freecellShuffle, t.swap});
    for (vlmPile* pile : AllPiles()) vlmEmpty(*pile);
    vlmEmpty(work_);
    vlmEmpty(carried_);
    vlmEmpty(scratch_);
}

// ------------------------------------------------------------------ notifications

void vlmSolitaireGame::NotifyMoved(const vlmPile* from, const vlmPile& to, int count,
                                   vlmMoveReason reason) {
    if (!IsDrawingSuspended()) events_->CardsMoved(from, to, count, reason);
}

void vlmSolitaireGame::NotifyPile(const vlmPile& pile) {
    if (!IsDrawingSuspended()) events_->PileChanged(pile);
}

void vlmSolitaireGame::NotifyStatus() {
    if (!IsDrawingSuspended()) events_->StatusChanged();
}

void vlmSolitaireGame::PlaySound(vlmSound sound) {
    if (!IsDrawingSuspended()) events_->Sound(sound);
}

// ------------------------------------------------------------------ carrying out moves

bool vlmSolitaireGame::Transfer(vlmPile& from, std::int32_t start, vlmPile& to,
                                vlmMoveReason reason) {
    const std::int32_t count = from.Count() - start;
    if (&from == &to || start < 0 || count <= 0 || !to.HasRoomFor(count)) return false;
    vlmEmpty(carried_);
    if (!from.SplitAt(carried_, start)) return false;
    to.Place(carried_);
    NotifyMoved(&from, to, count, reason);
    return true;
}

bool vlmSolitaireGame::IsFoundationSwap(const vlmMove& move) const {
    if (definition_.rules.kludge != vlmKludge::foundationSwap) return false;
    if (move.from.pileType != vlmPileType::foundation || move.to.pileType != vlmPileType::foundation)
        return false;
    const vlmPile* a = PileAt(move.from);
    const vlmPile* b = PileAt(move.to);
    if (!a || !b || a == b || a->Count() != 1 || b->Count() != 1) return false;
    return a->Bottom()->Rank() == b->base && b->Bottom()->Rank() == a->base;
}

bool vlmSolitaireGame::IsTableauDiscard(const vlmMove& move) const {
    if (definition_.rules.kludge != vlmKludge::tableauDiscard || CountOf(vlmPileType::waste) == 0)
        return false;
    if (move.from.pileType != vlmPileType::tableau || move.to.pileType != vlmPileType::tableau)
        return false;
    const vlmPile* a = PileAt(move.from);
    const vlmPile* b = PileAt(move.to);
    return a && b && a != b && b->Count() > 0;
}

bool vlmSolitaireGame::ApplyCardMove(const vlmMove& move, vlmMoveReason reason) {
    vlmPile* from = PileAt(move.from);
    vlmPile* to = PileAt(move.to);
    if (!from || !to || from == to) return false;

    if (IsFoundationSwap(move)) {
        // Each foundation's single card goes to the other one.
        vlmGroup& a = carried_;
        vlmGroup& b = scratch_;
        vlmEmpty(a);
        vlmEmpty(b);
        from->MoveTo(a, 0);
        to->MoveTo(b, 0);
        to->Place(a);
        from->Place(b);
        NotifyMoved(from, *to, 1, reason);
        NotifyMoved(to, *from, 1, reason);
        return true;
    }
    if (IsTableauDiscard(move)) {
        vlmPile& discard = *PileAt(vlmPileType::waste, 0);
        if (!discard.HasRoomFor(to->Count() + from->Count())) return false;
        Transfer(*to, 0, discard, reason);
        Transfer(*from, 0, *to, reason);
        const vlmPile* next = PileAt(vlmPileType::tableau, 2);
        if (from->typeIndex == 1 && (!next || next->Count() == 0)) Transfer(*to, 0, discard, reason);
        AfterCardMove(move);
        return true;
    }
    if (!Transfer(*from, move.from.cardIndex, *to, reason)) return false;
    AfterCardMove(move);
    return true;
}

void vlmSolitaireGame::AfterCardMove(const vlmMove& move) {
    if (definition_.rules.kludge != vlmKludge::amazons) return;
    if (move.from.pileType != vlmPileType::tableau || move.to.pileType != vlmPileType::foundation)
        return;
    if (vlmPile* stock = PileAt(vlmPileType::stock, 0)) {
        stock->ResetRedeals();
        NotifyPile(*stock);
    }
}

void vlmSolitaireGame::ApplyCardState(const vlmMove& move) {
    vlmCard* card = CardBySerial(move.a);
    std::int32_t at = 0;
    vlmPile* pile = PileHolding(card, &at);
    if (!card) return;
    switch (move.b) {
    case vlmCardStateOp::turnUp: card->faceDown = card->blocked = false; break;
    case vlmCardStateOp::turnDown: card->faceDown = card->blocked = true; break;
    case vlmCardStateOp::toTop:
    case vlmCardStateOp::toBottom:
        if (!pile) return;
        pile->RemoveAt(at);
        pile->InsertAt(move.b == vlmCardStateOp::toTop ? pile->Count() : 0, card);
        pile->Arrange();
        pile->ApplyBlockedWindow();
        break;
    default: return;
    }
    if (pile) NotifyPile(*pile);
}

void vlmSolitaireGame::RemoveTopCards(const vlmMove& move) {
    std::vector<std::int32_t> serials;
    if (move.kind == vlmMoveKind::pair) {
        serials.push_back(move.a);
        if (move.b != move.a) serials.push_back(move.b);
    } else {
        const std::int32_t n = std::clamp(move.n, 0, vlmMove::kMaxValues);
        serials.assign(move.values.begin(), move.values.begin() + n);
    }
    for (std::int32_t serial : serials) {
        vlmCard* card = CardBySerial(serial);
        std::int32_t at = 0;
        vlmPile* pile = PileHolding(card, &at);
        if (!pile || at != pile->TopIndex()) continue;
        pile->RemoveTop();
        pile->Arrange();
        NotifyPile(*pile);
    }
}

void vlmSolitaireGame::ApplyMove(const vlmMove& move) {
    switch (move.kind) {
    case vlmMoveKind::cardMove: ApplyCardMove(move, vlmMoveReason::play); break;
    case vlmMoveKind::redeal: RefreshStock(true); break;
    case vlmMoveKind::pair:
    case vlmMoveKind::valueList: RemoveTopCards(move); break;
    case vlmMoveKind::cardState: ApplyCardState(move); break;
    case vlmMoveKind::pileAction: RunPileAction(move.b, true); break;
    case vlmMoveKind::compound: {
        const auto& parts = move.Subs();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) {
                PlaySound(vlmSound::card);
                NotifyStatus();
            }
            ApplyMove(parts[i]);
        }
        return;
    }
    default: return;
    }
    UpdatePiles();
}

bool vlmSolitaireGame::PerformMove(const vlmMove& move) {
    if (move.kind == vlmMoveKind::compound) {
        if (move.Subs().empty()) return false;
        for (const vlmMove& part : move.Subs())
            if (!PerformMove(part)) return false;
        return true;
    }
    if (!IsMoveLegal(move)) return false;
    bool done = true;
    switch (move.kind) {
    case vlmMoveKind::cardMove: done = ApplyCardMove(move, vlmMoveReason::replay); break;
    case vlmMoveKind::redeal: done = RefreshStock(false); break;
    case vlmMoveKind::pair:
    case vlmMoveKind::valueList: RemoveTopCards(move); break;
    case vlmMoveKind::cardState: ApplyCardState(move); break;
    case vlmMoveKind::pileAction: done = RunPileAction(move.b, false); break;
    default: return false;
    }
    UpdatePiles();
    return done;
}

// ------------------------------------------------------------------ undoing moves

bool vlmSolitaireGame::WasSpecialCardMove(const vlmMove& move) const {
    // Recognised from the record alone: after the move the table no longer
    // shows what made it special (the swapped cards, the discarded pile).
    const vlmRulesSettings& r = definition_.rules;
    const bool betweenFoundations = move.from.pileType == vlmPileType::foundation &&
                                    move.to.pileType == vlmPileType::foundation;
    const bool ontoTableauPile = move.from.pileType == vlmPileType::tableau &&
                                 move.to.pileType == vlmPileType::tableau && move.to.cardIndex > 0;
    return (r.kludge == vlmKludge::foundationSwap && betweenFoundations) ||
           (r.kludge == vlmKludge::tableauDiscard && CountOf(vlmPileType::waste) > 0 && ontoTableauPile);
}

bool vlmSolitaireGame::CanUndoDirectly(const vlmMove& move) const {
    switch (move.kind) {
    case vlmMoveKind::cardMove: return !WasSpecialCardMove(move);
    case vlmMoveKind::cardState:
        return move.b == vlmCardStateOp::turnUp || move.b == vlmCardStateOp::turnDown;
    case vlmMoveKind::compound:
        return !move.Subs().empty() &&
               std::all_of(move.Subs().begin(), move.Subs().end(), [this](const vlmMove& part) {
                   return part.kind != vlmMoveKind::compound && CanUndoDirectly(part);
               });
    default: return false;
    }
}

bool vlmSolitaireGame::UndoCardMove(const vlmMove& move) {
    vlmPile* from = PileAt(move.from);
    vlmPile* to = PileAt(move.to);
    // Pile updates may have carried the moved cards on (the "gaps" and
    // "freeparking" rules take Aces off the table): taking back whatever lies
    // there now would lose cards, so only a table that still shows the move
    // is undone directly.
    if (!from || !to || move.to.cardIndex < 0 || move.to.cardIndex >= to->Count() ||
        to->At(move.to.cardIndex)->serial != move.a)
        return false;
    return Transfer(*to, move.to.cardIndex, *from, vlmMoveReason::undo);
}

bool vlmSolitaireGame::UndoDirectly(const vlmMove& move) {
    switch (move.kind) {
    case vlmMoveKind::cardMove: return UndoCardMove(move);
    case vlmMoveKind::cardState: {
        vlmMove reverse = move;
        reverse.b = move.b == vlmCardStateOp::turnUp ? vlmCardStateOp::turnDown : vlmCardStateOp::turnUp;
        ApplyCardState(reverse);
        return true;
    }
    case vlmMoveKind::compound: {
        const auto& parts = move.Subs();
        for (std::size_t i = parts.size(); i-- > 0;) {
            if (!UndoDirectly(parts[i])) return false;
            if (i > 0) {
                PlaySound(vlmSound::card);
                NotifyStatus();
            }
        }
        return true;
    }
    default: return false;
    }
}

void vlmSolitaireGame::UndoMove(const vlmMove& move) {
    if (!CanUndoDirectly(move) || !UndoDirectly(move)) {
        // The position before the record is rebuilt from the history, which
        // already stands before it; a direct undo stopped half-way is
        // overwritten by the rebuild too.
        Replay();
        return;
    }
    UpdatePiles();
    NotifyStatus();
}

// ------------------------------------------------------------------ game control

bool vlmSolitaireGame::IsAutoPlayAllowed() const {
    return definition_.rules.autoplay != vlmAutoplay::none;
}

bool vlmSolitaireGame::PlayMove(const vlmMove& move) {
    if (!PerformMove(move)) {
        // A compound refused half-way leaves its first parts applied; the
        // history does not hold it, so rebuilding restores the position.
        if (move.kind == vlmMoveKind::compound) Replay();
        PlaySound(vlmSound::error);
        return false;
    }
    PlaySound(vlmSound::card);
    RecordMove(move);
    return true;
}

void vlmSolitaireGame::RecordMove(const vlmMove& move) {
    if (ended_) return;
    NotifyStatus();
    history_.Add(move);
    RunForceAction();
    ContinueAutoPlay();
    NotifyStatus();
}

void vlmSolitaireGame::RecordFollowUp(const vlmMove& move) {
    ApplyMove(move);
    PlaySound(vlmSound::move);
    if (ended_) return;
    NotifyStatus();
    history_.AddMerged(move);
}

void vlmSolitaireGame::RecordAutoMove(const vlmMove& move) {
    PlaySound(vlmSound::move);
    ApplyMove(move);
    NotifyStatus();
    if (ended_) return;
    history_.Add(move);
    RunForceAction();
}

void vlmSolitaireGame::ContinueAutoPlay() {
    if (!IsAutoPlayAllowed() || !autoPlay_) return;
    // Every automatic move sends a card to a foundation, so the steps end;
    // the bound only guards against a rule that keeps reporting moves.
    const std::int32_t bound = 4 * TotalCards() + 16;
    for (std::int32_t i = 0; i < bound && AutoPlayStep(); ++i) {}
}

bool vlmSolitaireGame::Undo() {
    const vlmMove* step = history_.StepBack();
    if (!step) return false;
    const vlmMove record = *step;
    vlmEmpty(carried_);
    UndoMove(record);
    PlaySound(vlmSound::undo);
    NotifyStatus();
    return true;
}

bool vlmSolitaireGame::Redo() {
    const vlmMove* step = history_.StepForward();
    if (!step) return false;
    const vlmMove record = *step;
    PlaySound(vlmSound::move);
    ApplyMove(record);
    NotifyStatus();
    return true;
}

void vlmSolitaireGame::Snapshot() {
    try {
        if (!snapshot_) snapshot_ = std::make_unique<vlmMoveHistory>();
        snapshot_->CopyFrom(history_);
    } catch (const std::bad_alloc&) {
        snapshot_.reset();
    }
    NotifyStatus();
}

bool vlmSolitaireGame::UndoToSnapshot() {
    if (!snapshot_) return false;
    history_.CopyFrom(*snapshot_);
    Replay();
    NotifyStatus();
    return true;
}

void vlmSolitaireGame::ReplayTo(bool verify, bool& ok) {
    ok = true;
    {
        vlmSuspendDrawing quiet(*this);
        vlmRandom::Global().Seed(gameNumber_);
        Shuffle();
        Deal();
        UpdatePiles();
        const std::int32_t target = history_.Position();
        history_.SetPosition(0);
        while (history_.Position() < target) {
            const vlmMove* step = history_.StepForward();
            if (!step) {
                ok = false;
                break;
            }
            const vlmMove record = *step;
            if (!PerformMove(record) && verify) {
                // The history now stands before the refused record.
                history_.SetPosition(history_.Position() - 1);
                ok = false;
                break;
            }
        }
    }
    UpdatePiles();
    if (!IsDrawingSuspended()) events_->TableChanged();
    NotifyStatus();
}

void vlmSolitaireGame::Replay() {
    bool ok = true;
    ReplayTo(false, ok);
}

bool vlmSolitaireGame::VerifyMoves() {
    bool ok = true;
    ReplayTo(true, ok);
    return ok;
}

// What a click on a pile runs: the ACTION code of the pile's class, checked
// here and recorded as the move it makes, one rule per code. The game's
// entry points for clicks, the action pile and the matching selection live
// here too.
#include "engine/vlmActionSupport.h"
#include "engine/vlmActions.h"
#include "engine/vlmRuleTable.h"
#include "engine/vlmSolitaireGame.h"

#include <algorithm>

namespace {

using A = vlmAction::Code;
using Rule = bool (*)(vlmSolitaireGame&);

// The result may be null: Allows refuses a null pile, and the rules that read the stock's count
// test for null first.
vlmPile* Stock(vlmSolitaireGame& game) {
    return game.Table().First(vlmPileType::stock);
}

// Fills the slots of codes that a click does not act on, so the table has a callable rule there
// instead of a hole.
bool Nothing(vlmSolitaireGame&) {
    return false;
}

// Recorded as a pile action naming the action pile (or none).
bool Record(vlmSolitaireGame& game, std::int32_t code) {
    vlmMove move = vlmMove::PileAction(code);
    // The pile goes into the record by type and index, not by pointer, and the card index stays 0
    // because the action concerns the whole pile. Without an action pile, `from` keeps what
    // PileAction gave it.
    if (const vlmPile* pile = game.ActionPile()) move.from = {pile->PileType(), pile->typeIndex, 0};
    // Deselecting comes before the move, so no card stays highlighted, or counted as chosen, once
    // the action has rearranged the piles.
    game.ClearSelection();
    game.PlayAction(move);
    return true;
}

// The audible refusal, for rules whose redeal is not allowed. Other rules return a bare false and
// stay silent.
bool Refused(vlmSolitaireGame& game) {
    game.Table().PlaySound(vlmSound::error);
    return false;
}

// For codes without a precondition here. The code is a template argument because a table entry is
// a plain function pointer taking only the game; each code therefore gets its own instance.
template <std::int32_t Code> bool Plain(vlmSolitaireGame& game) {
    return Record(game, Code);
}

// The first symbol pile keeps the redeal allowance for these codes. A game without a symbol pile
// is refused like one whose redeals are used up, since Allows is false for null.
template <std::int32_t Code> bool IfSymbolAllows(vlmSolitaireGame& game) {
    return vlmActionSupport::Allows(game.Table().First(vlmPileType::symbol)) ? Record(game, Code)
                                                                             : Refused(game);
}

// As IfSymbolAllows, but the allowance is the first stock's, whichever pile was clicked.
template <std::int32_t Code> bool IfStockAllows(vlmSolitaireGame& game) {
    return vlmActionSupport::Allows(Stock(game)) ? Record(game, Code) : Refused(game);
}

// Recorded as a redeal move rather than a pile action, so it does not go through Record and has to
// clear the selection itself. An empty waste makes no record.
bool RefreshStock(vlmSolitaireGame& game) {
    const vlmPile* stock = Stock(game);
    const vlmPile* waste = game.Table().First(vlmPileType::waste);
    if (!waste || waste->Count() == 0 || !vlmActionSupport::Allows(stock)) return false;
    game.ClearSelection();
    game.PlayAction(vlmMove::Redeal({vlmPileType::waste, 0, 0}, {vlmPileType::stock, 0, 0}));
    return true;
}

// The first reserve decides which record is made. While it holds cards, the combined pile action
// is recorded; once it is empty, the click falls back to the plain waste refresh, which does
// nothing when the waste is empty too.
bool RefreshFromReserveWaste(vlmSolitaireGame& game) {
    if (!vlmActionSupport::Allows(Stock(game))) return false;
    const vlmPile* reserve = game.Table().First(vlmPileType::reserve);
    if (reserve && reserve->Count() > 0) return Record(game, A::refreshStockFromReserveWaste);
    return RefreshStock(game);
}

// Type2 defaults to Type1, so a code with one source type names it once and merely tests it twice.
// With two types, cards in either are enough: the refresh is dropped only when both are bare, so
// no record is made for a refresh that has nothing to gather.
template <std::int32_t Code, std::int32_t Type1, std::int32_t Type2 = Type1>
bool IfStockAllowsAndHolds(vlmSolitaireGame& game) {
    const vlmTable& table = game.Table();
    if (!vlmActionSupport::Allows(Stock(game))) return false;
    if (!table.AnyHoldsCards(Type1) && !table.AnyHoldsCards(Type2)) return false;
    return Record(game, Code);
}

// Does not use Record: vlmActions::DealToWaste makes its own record and reports false for an empty
// stock.
bool DealToWaste(vlmSolitaireGame& game) {
    return vlmActions::DealToWaste(game, game.Table().Rules().stockDealCount);
}

// The number of cards dealt follows the redeals still left on the stock.
bool DealToWasteRush(vlmSolitaireGame& game) {
    const vlmPile* stock = Stock(game);
    if (!stock || stock->Count() == 0) return false;
    // Each redeal deals one card fewer.
    std::int32_t n = std::min(stock->Count(), game.Table().Rules().stockDealCount);
    // With a deal count of 3, two redeals left give min(3, 3) = 3 cards, one left gives 2 and none
    // left gives 1. A negative RedealsLeft skips this limit, so the full count is dealt.
    if (stock->RedealsLeft() >= 0) n = std::min(n, stock->RedealsLeft() + 1);
    // The floor of 1 covers a deal count of 0 or less in the rules; the stock is known to hold a
    // card by now.
    return vlmActions::DealToWaste(game, std::max(1, n));
}

// Record runs only after both tests pass, so an empty or absent stock leaves the selection
// untouched.
bool IfStockHolds(vlmSolitaireGame& game, std::int32_t code) {
    const vlmPile* stock = Stock(game);
    return stock && stock->Count() > 0 && Record(game, code);
}

bool DealReserveToWaste(vlmSolitaireGame& game) {
    return IfStockHolds(game, A::dealStockToReserveToWaste);
}

// Returns false so that a rule can show the message and report that nothing happened in one
// statement.
bool FillEmUp(vlmSolitaireGame& game, const char* text) {
    game.Table().ShowMessage(text, "Fill 'em up!");
    return false;
}

// A single empty tableau pile stops the deal, and the message tells the player why. A game with no
// tableau piles passes, because FirstEmpty finds nothing.
template <std::int32_t Code> bool IfTableauFilled(vlmSolitaireGame& game) {
    if (vlmActionSupport::FirstEmpty(game.Table(), vlmPileType::tableau))
        return FillEmUp(game, "All tableau piles must be filled prior to a deal.");
    return Record(game, Code);
}

bool DealVirginiaReel(vlmSolitaireGame& game) {
    const auto foundations = game.Table().PilesOf(vlmPileType::foundation);
    // The loop stops one short, so the last foundation is not tested: with 4 foundations, indexes
    // 0 to 2 must hold cards. Writing i + 1 < size() rather than i < size() - 1 keeps the unsigned
    // size from wrapping when there are no foundations.
    for (std::size_t i = 0; i + 1 < foundations.size(); ++i)
        if (foundations[i]->Count() == 0)
            return FillEmUp(game, "All foundation rows must be filled prior to a deal.");
    return Record(game, A::dealVirginiaReel);
}

// Works on the clicked stock, not the first one, and pairs it with the waste of the same index:
// stock 2 deals to waste 2. A stock without such a waste deals nothing.
bool DealToSameWaste(vlmSolitaireGame& game) {
    const vlmPile* stock = game.ActionPile();
    if (!stock || stock->PileType() != vlmPileType::stock || stock->Count() == 0) return false;
    const vlmPile* waste = game.Table().PileAt(vlmPileType::waste, stock->typeIndex);
    if (!waste) return false;
    // Several cards at once are never dealt here.
    if (game.Table().Rules().stockDealCount > 1 && stock->Count() > 1) return false;
    game.ClearSelection();
    // Recorded as an ordinary card move, not a pile action. The target index is the waste's count,
    // one past its top card, which is where the new card will lie. Top() can be read here because
    // an empty stock was turned away above.
    game.PlayAction(vlmMove::CardMove(stock->Top()->serial,
                                      {vlmPileType::stock, stock->typeIndex, stock->TopIndex()},
                                      {vlmPileType::waste, waste->typeIndex, waste->Count()}));
    return true;
}

bool MoveCardToTop(vlmSolitaireGame& game) {
    return vlmActions::MoveCardToTop(game);
}
bool MoveCardToBottom(vlmSolitaireGame& game) {
    return vlmActions::MoveCardToBottom(game);
}
bool Reveal(vlmSolitaireGame& game) {
    return vlmActions::Reveal(game);
}
bool RevealLastChance(vlmSolitaireGame& game) {
    return vlmActions::RevealLastChance(game);
}
// Hands the keyword on, since all matching codes share one entry point and differ only in the
// selection rule it picks. Here a click may just select a card, so the matching code decides what,
// if anything, is recorded.
template <std::int32_t Code> bool Match(vlmSolitaireGame& game) {
    return vlmActions::SelectForMatch(game, Code);
}

// Click rules keyed by ACTION code. The bare numbers 8 and 21 are entries too: they have no rule
// of their own but must be present for the completeness check below. To add a code, give it a line
// here; choose the wrapper by which pile's allowance or contents must be checked before the action
// is recorded.
constexpr auto kActions = vlmRuleTable<Rule, vlmAction::kLast>({
    {A::none, Nothing},
    {A::redealTableau, Plain<A::redealTableau>},
    {A::redealFans, IfSymbolAllows<A::redealFans>},
    {A::redealCruel, Plain<A::redealCruel>},
    {A::redealPerseverance, IfStockAllows<A::redealPerseverance>},
    {A::redealGaps, IfSymbolAllows<A::redealGaps>},
    {A::redealMontana, IfSymbolAllows<A::redealMontana>},
    {A::redealStHelena, IfSymbolAllows<A::redealStHelena>},
    {8, Nothing},
    {A::refreshStock, RefreshStock},
    {A::refreshStockFromReserveWaste, RefreshFromReserveWaste},
    {A::refreshStockFromTableau, IfStockAllows<A::refreshStockFromTableau>},
    {A::refreshStockFromTableauPiles, IfStockAllows<A::refreshStockFromTableauPiles>},
    {A::dealStockToWaste, DealToWaste},
    {A::dealStockToWasteRush, DealToWasteRush},
    {A::dealStockToReserveToWaste, DealReserveToWaste},
    {A::dealStockToTableau, Plain<A::dealStockToTableau>},
    {A::dealStockToReserve, Plain<A::dealStockToReserve>},
    {A::dealSpider, IfTableauFilled<A::dealSpider>},
    {A::dealFivePiles, Plain<A::dealFivePiles>},
    {A::dealVirginiaReel, DealVirginiaReel},
    {21, Nothing},
    {A::moveCardToTop, MoveCardToTop},
    {A::matchRank, Match<A::matchRank>},
    {A::match13, Match<A::match13>},
    {A::match14, Match<A::match14>},
    {A::match15, Match<A::match15>},
    {A::matchNear, Match<A::matchNear>},
    {A::compareSuit, Match<A::compareSuit>},
    {A::redealIntelligence, IfStockAllows<A::redealIntelligence>},
    {A::redealCrescent, IfSymbolAllows<A::redealCrescent>},
    {A::redealSevenBySeven, IfSymbolAllows<A::redealSevenBySeven>},
    {A::fillMonteCarlo, Plain<A::fillMonteCarlo>},
    {A::openPack, Plain<A::openPack>},
    {A::refreshStockTournament, IfStockAllows<A::refreshStockTournament>},
    {A::dealStockToTableau2, Plain<A::dealStockToTableau2>},
    {A::dealStockToTableau3, Plain<A::dealStockToTableau3>},
    {A::dealStockToTableau4, Plain<A::dealStockToTableau4>},
    {A::dealStockToSpace, Plain<A::dealStockToSpace>},
    {A::dealStockToNonSpace, Plain<A::dealStockToNonSpace>},
    {A::dealAlgerian, Plain<A::dealAlgerian>},
    {A::matchSuitOrRank, Match<A::matchSuitOrRank>},
    {A::match10, Match<A::match10>},
    {A::matchElevens, Match<A::matchElevens>},
    {A::revealMatchRank, Match<A::revealMatchRank>},
    {A::dealStockToReserveRepeat, Plain<A::dealStockToReserveRepeat>},
    {A::redealRainbow, IfStockAllows<A::redealRainbow>},
    {A::redealSeniorWrangler, IfSymbolAllows<A::redealSeniorWrangler>},
    {A::dealDoubleFives, Plain<A::dealDoubleFives>},
    {A::fillFourteens, Plain<A::fillFourteens>},
    {A::match15Aces, Match<A::match15Aces>},
    {A::matchAdjacent, Match<A::matchAdjacent>},
    {A::moveCardToBottom, MoveCardToBottom},
    {A::matchExit, Match<A::matchExit>},
    {A::dealCone, IfTableauFilled<A::dealCone>},
    {A::refreshStockFromTableauReverse, IfStockAllows<A::refreshStockFromTableauReverse>},
    {A::dealAmazons, Plain<A::dealAmazons>},
    {A::reveal, Reveal},
    {A::dealKingsWay, IfStockAllows<A::dealKingsWay>},
    {A::match10Pairs, Match<A::match10Pairs>},
    {A::groupFifteens, Match<A::groupFifteens>},
    {A::refreshStockFromReserves,
     IfStockAllowsAndHolds<A::refreshStockFromReserves, vlmPileType::reserve>},
    {A::match13Pairs, Match<A::match13Pairs>},
    {A::matchBlockTen, Match<A::matchBlockTen>},
    {A::matchMarriage, Match<A::matchMarriage>},
    {A::matchRankOrDealTableau, Match<A::matchRankOrDealTableau>},
    {A::dealStockToSameWaste, DealToSameWaste},
    {A::dealMatrimony, Plain<A::dealMatrimony>},
    {A::dealSaliClaw, Plain<A::dealSaliClaw>},
    {A::revealLastChance, RevealLastChance},
    {A::groupEighteens, Match<A::groupEighteens>},
    {A::match13OrDealStock, Match<A::match13OrDealStock>},
    {A::refreshStockFromWastes,
     IfStockAllowsAndHolds<A::refreshStockFromWastes, vlmPileType::waste>},
    {A::matchDozen, Match<A::matchDozen>},
    {A::matchNines, Match<A::matchNines>},
    {A::matchTens, Match<A::matchTens>},
    {A::matchSeventeens, Match<A::matchSeventeens>},
    {A::matchSixteens, Match<A::matchSixteens>},
    {A::match14OrFillSpace, Match<A::match14OrFillSpace>},
    {A::redealRipple, Plain<A::redealRipple>},
    {A::matchBackwards, Match<A::matchBackwards>},
    {A::dealStockToTableauReserve, Plain<A::dealStockToTableauReserve>},
    {A::refreshStockFromReserveTableau,
     IfStockAllowsAndHolds<A::refreshStockFromReserveTableau, vlmPileType::tableau,
                           vlmPileType::reserve>},
    {A::redealDemonFan, IfSymbolAllows<A::redealDemonFan>},
    {A::dealStockToNonBase, Plain<A::dealStockToNonBase>},
    {A::matchRankAndColor, Match<A::matchRankAndColor>},
    {A::matchConsecutive, Match<A::matchConsecutive>},
    {A::forceMove, Nothing},
});
static_assert(kActions.complete, "every ACTION code has its click rule");

} // namespace

bool vlmActions::Run(vlmSolitaireGame& game, std::int32_t code) {
    // Has is tested first because the code is used as an index. False covers both an unknown code
    // and a rule that declined.
    return kActions.Has(code) && kActions[code](game);
}

std::int32_t vlmActions::QuickActionOf(const vlmTable& table, const vlmPile& pile) {
    switch (pile.PileType()) {
    case vlmPileType::foundation:
        return table.Rules().foundation.quick;
    case vlmPileType::symbol:
        return table.Rules().symbolAction;
    default:
        // These classes read the action from the pile itself, so two piles of one class can
        // differ.
        return pile.quickAction;
    }
}

namespace {

// The empty-pile action belongs to the class, so it is looked up by type alone, unlike the quick
// action.
std::int32_t EmptyActionOf(const vlmRulesSettings& rules, std::int32_t pileType) {
    switch (pileType) {
    case vlmPileType::stock:
        return rules.stock.empty;
    case vlmPileType::foundation:
        return rules.foundation.empty;
    case vlmPileType::tableau:
        return rules.tableau.empty;
    case vlmPileType::reserve:
        return rules.reserve.empty;
    case vlmPileType::waste:
        return rules.waste.empty;
    case vlmPileType::symbol:
        // The same action QuickActionOf gives, so a symbol pile responds alike with or without
        // cards.
        return rules.symbolAction;
    default:
        return vlmAction::none;
    }
}

} // namespace

// Only reports the code and runs nothing. Conditions such as the right-click rule in
// RunQuickAction are not applied here.
std::int32_t vlmActions::ClickActionOf(const vlmTable& table, const vlmPile& pile) {
    return pile.Count() == 0 ? EmptyActionOf(table.Rules(), pile.PileType())
                             : QuickActionOf(table, pile);
}

// ------------------------------------------------------------------ the game's entry points

void vlmSolitaireGame::PointAt(vlmPile* pile, std::int32_t card) {
    // Set this before running a click: the rules read the pile and card back from the game. A null
    // pile makes the quick and empty actions do nothing, and a negative card stands for the pile's
    // top card in the card-level actions.
    actionPile_ = pile;
    pointedCard_ = card;
}

// Does not check that the pile is empty; the caller chooses between this and RunQuickAction.
bool vlmSolitaireGame::RunEmptyAction() {
    if (!actionPile_) return false;
    return RunAction(EmptyActionOf(table_.Rules(), actionPile_->PileType()));
}

bool vlmSolitaireGame::RunQuickAction(bool secondary) {
    secondary_ = secondary;
    if (!actionPile_) return false;
    // Under this kludge a primary click never runs the quick action; only the secondary one does.
    if (table_.Rules().kludge == vlmKludge::rightQuick && !secondary) return false;
    return RunAction(vlmActions::QuickActionOf(table_, *actionPile_));
}

bool vlmSolitaireGame::RunAction(std::int32_t code) {
    // Only 1..86 are actions a click runs.
    if (code < 1 || code > vlmAction::matchConsecutive) return false;
    return vlmActions::Run(*this, code);
}

// Entered directly, because no rule in kActions leads to the covered draw.
bool vlmSolitaireGame::DrawCovered() {
    return vlmActions::DrawCovered(*this);
}

// Tests no legality, so the calling rule must have done its checks. The move is carried out before
// it is recorded, so RecordMove sees the table as the move left it.
void vlmSolitaireGame::PlayAction(const vlmMove& move) {
    ApplyMove(move);
    table_.PlaySound(vlmSound::card);
    RecordMove(move);
}

// Keeps the serials in the order they were chosen. An unknown card, a full selection and a card
// already chosen are all refused without any change, so each serial occurs at most once and
// RemoveFromSelection need erase only one.
bool vlmSolitaireGame::AddToSelection(std::int32_t serial) {
    const vlmCard* card = table_.CardBySerial(serial);
    if (!card || selection_.size() >= static_cast<std::size_t>(vlmMove::kMaxValues)) return false;
    if (std::find(selection_.begin(), selection_.end(), serial) != selection_.end()) return false;
    selection_.push_back(serial);
    table_.NotifyHighlight(*card, true);
    return true;
}

void vlmSolitaireGame::RemoveFromSelection(std::int32_t serial) {
    const auto at = std::find(selection_.begin(), selection_.end(), serial);
    if (at == selection_.end()) return;
    selection_.erase(at);
    if (const vlmCard* card = table_.CardBySerial(serial)) table_.NotifyHighlight(*card, false);
}

void vlmSolitaireGame::ClearSelection() {
    // The highlights go off before the list is emptied, because the list is what tells which cards
    // are lit.
    for (std::int32_t serial : selection_)
        if (const vlmCard* card = table_.CardBySerial(serial)) table_.NotifyHighlight(*card, false);
    selection_.clear();
}

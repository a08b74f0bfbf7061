#pragma once
// Everything a table holds, written out field by field, so that two tables
// (or one table before and after a question) can be compared whole: every
// card with its flags, every pile's rule and deal settings, the rules in
// force, the work pile and the groups cards pass through.

#include "engine/vlmTable.h"
#include "engine/vlmTableText.h"

#include <sstream>
#include <string>

namespace quillon::test {

inline void WriteSet(std::ostringstream& out, const vlmPileTypeSet& set) {
    for (const auto& e : set.entries) out << ' ' << e.allowed << '/' << e.highIndex << '/' << e.lowIndex;
}

inline void WritePile(std::ostringstream& out, const vlmPile& pile) {
    out << vlmPileLine(pile) << " |";
    for (std::int32_t i = 0; i < pile.Count(); ++i) out << (pile.At(i)->blocked ? 'b' : '.');
    out << " locked " << pile.locked << " from " << pile.canMoveFrom << " onto " << pile.canBuildOn << " quick "
        << pile.quickAction << " face " << pile.faceRule << " base " << pile.base << " terminus " << pile.terminus
        << " move " << pile.moveSeq << '/' << pile.movePattern << '/' << pile.moveStep << '/' << pile.moveMax << '/'
        << pile.moveMin << " build " << pile.buildSeq << '/' << pile.buildPattern << '/' << pile.buildStep << '/'
        << pile.buildMax << '/' << pile.buildMin << " suit " << pile.suitRestriction << " redeals "
        << pile.redealLimit << '/' << pile.redealsUsed << " start " << pile.startCount << '/' << pile.startRank
        << '/' << pile.startSuit << '/' << pile.startFace << " dealt " << pile.baseDealt << '/'
        << pile.baseFromFoundation << " symbol " << pile.emptySymbol << " sets";
    WriteSet(out, pile.sourceSet);
    WriteSet(out, pile.targetSet);
    WriteSet(out, pile.fillSet);
    out << '\n';
}

inline std::string TableState(vlmTable& table) {
    std::ostringstream out;
    for (const vlmPile* pile : table.AllPiles()) WritePile(out, *pile);
    WritePile(out, table.Work());
    const vlmRulesSettings& r = table.Rules();
    out << "rules " << r.goalObject << ' ' << r.scoring << ' ' << r.autoplay << ' ' << r.forceAction << ' '
        << r.update << ' ' << r.find << ' ' << r.legality << ' ' << r.kludge << ' ' << r.symbolAction << ' '
        << r.symbolLimit << ' ' << r.stock.quick << '/' << r.stock.empty << ' ' << r.stockDealCount << ' '
        << r.stockLimit << ' ' << r.foundation.quick << '/' << r.foundation.empty << ' ' << r.tableau.quick << '/'
        << r.tableau.empty << ' ' << r.reserve.quick << '/' << r.reserve.empty << ' ' << r.waste.quick << '/'
        << r.waste.empty << '\n';
    out << "carried " << table.Carried().Count() << " scratch " << table.Scratch().Count() << " special "
        << table.SpecialMovesUsed() << '\n';
    return out.str();
}

} // namespace quillon::test

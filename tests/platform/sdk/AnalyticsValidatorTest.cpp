/*
 * Runs the analytics rules over a table of good and bad input, mostly right at the limits. The
 * validator's functions are static and return a text that is empty for valid input and names the
 * problem otherwise. Small wrappers shorten those calls, the table pairs each call with the
 * verdict it should get, and one loop at the end compares the two. No engine or service is
 * involved, so a failing row points at the rule itself and not at the code that records events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/AnalyticsValidator.h"

namespace {
using plat::AnalyticsValidator;
using A = plat::AnalyticsAdAction;
using T = plat::AnalyticsAdType;
using F = plat::AnalyticsResourceFlow;
using S = plat::AnalyticsProgressionStatus;
using Strings = std::vector<std::string>;

// Makes a string of an exact length, for the rows at a limit and one past it. The default x is a
// letter, which the identifier rules accept, so that with it the length alone decides.
std::string chars(size_t n, char c = 'x') { return std::string(n, c); }

// Makes n entries by adding a letter to the stem: entries(21, "coin") runs from coina to coinu.
// The ending has to be a letter, since a currency with a digit is refused and the row would then
// fail for the wrong reason. Past 26 entries the letters start again, so the entries would no
// longer be distinct.
Strings entries(size_t n, const std::string& stem) {
    Strings out;
    for (size_t i = 0; i < n; ++i) out.push_back(stem + std::string(1, static_cast<char>('a' + i % 26)));
    return out;
}

// The lists that the resource rows are judged against. gems and hat must stay out of them, as the
// rows for undeclared values rely on that.
plat::AnalyticsSettings declared() {
    plat::AnalyticsSettings s;
    s.resourceCurrencies = {"gold"};
    // The second entry has the greatest length allowed for a declared item type, so that a
    // resource event can be tried with it.
    s.resourceItemTypes = {"skin", chars(32, 't')};
    return s;
}

// Like the wrappers after it, returns the validator's text unchanged: empty means valid.
std::string design(const std::string& id) { return AnalyticsValidator::designEvent(id); }
// An empty string stands for a part that is not given, so the later parts can be left out from the
// end. Left empty before a filled one, a part is a gap: "game", "", "1" is refused, while "bid",
// "3" passes.
std::string progression(S status, const std::string& a, const std::string& b = "", const std::string& c = "") {
    return AnalyticsValidator::progressionEvent(status, a, b, c);
}
// Checks against newly built settings on every call, so no row can influence another. The amount
// is a float, which lets rows pass NAN and INFINITY.
std::string resource(F flow, const std::string& currency, float amount, const std::string& type,
                     const std::string& id) {
    return AnalyticsValidator::resourceEvent(declared(), flow, currency, amount, type, id);
}
// Covers the four fields that have rules. A duration is not among them, and the service records
// even a negative one.
std::string ad(A action, T type, const std::string& network, const std::string& placement) {
    return AnalyticsValidator::adEvent(action, type, network, placement);
}

// One row of the table: a label for the failure message, the call to make and the verdict expected
// from it.
struct ValidatorCase {
    const char* what;
    // Kept as a function so that the validator runs in the loop, row by row, and not while the
    // table is being built.
    std::function<std::string()> problem;
    // Says only whether the text must be empty. Its wording is not compared, so messages can be
    // reworded without touching the rows.
    bool valid;
};

// Limits come in pairs of rows, the last value that passes and the first that fails: 64 and 65
// characters for a design part, 32 and 33 for an ad network, 20 and 21 entries for a list. Whoever
// moves a limit has to change both rows of its pair.
TEST(AnalyticsValidator, EachRuleAtItsBoundary) {
    // The length is given because a string built from the literal alone would end at the NUL and
    // hold just "a", which is valid.
    const std::string nulInside("a\0b", 3);
    // NAN compares false with every number, so a check for amount <= 0 would let it through, and
    // INFINITY is above zero; each needs a test of its own. The static_cast rows pass values
    // outside the enum, which a comparison with Undefined alone would miss. The row with every
    // allowed sign contains a colon, so its id counts as two parts. Lambdas that use the NUL
    // string capture it by value and so carry their own copy.
    const ValidatorCase cases[] = {
        // Design ids: up to five parts of 1 to 64 identifier characters.
        {"design id", [] { return design("homepage:enter"); }, true},
        {"design id with a space", [] { return design("homePage: enter"); }, true},
        {"design id, every allowed sign", [] { return design("ok-_.()!?:X 9"); }, true},
        {"design id of five parts", [] { return design("a:b:c:d:e"); }, true},
        {"design id of six parts", [] { return design("a:b:c:d:e:f"); }, false},
        {"design part of 64", [] { return design("a:" + chars(64)); }, true},
        {"design part of 65", [] { return design("a:" + chars(65)); }, false},
        {"empty design id", [] { return design(""); }, false},
        {"empty design part", [] { return design("a::b"); }, false},
        {"design id ending in a colon", [] { return design("a:"); }, false},
        {"design id starting with a colon", [] { return design(":a"); }, false},
        {"design part with a slash", [] { return design("shop/skin"); }, false},
        {"design part beyond ASCII", [] { return design("caf\xc3\xa9"); }, false},
        // Ours: the service's white space class would let these through.
        {"design part with a tab", [] { return design("a\tb"); }, false},
        {"design part with a line break", [] { return design("a\nb"); }, false},
        {"design part with a NUL", [nulInside] { return design(nulInside); }, false},
        // Progression: start, complete or fail; strings of 1 to 64, without gaps.
        {"progression start", [] { return progression(S::Start, "game", "level", "12"); }, true},
        {"progression complete", [] { return progression(S::Complete, "bid", "3"); }, true},
        {"progression fail", [] { return progression(S::Fail, "only"); }, true},
        {"progression undefined", [] { return progression(S::Undefined, "game", "level", "1"); }, false},
        {"progression status out of the enum",
         [] { return progression(static_cast<S>(9), "game", "level", "1"); }, false},
        {"progression string of 64", [] { return progression(S::Start, chars(64, 'p')); }, true},
        {"progression string of 65", [] { return progression(S::Start, chars(65, 'p')); }, false},
        {"progression without a first string", [] { return progression(S::Start, "", "level", "1"); }, false},
        {"progression with a gap", [] { return progression(S::Start, "game", "", "1"); }, false},
        {"progression string with a colon", [] { return progression(S::Start, "game", "lev:el", "1"); }, false},
        // Resource: source or sink, a declared currency and item type, a positive finite amount.
        {"resource sink", [] { return resource(F::Sink, "gold", 300, "skin", "skin_5"); }, true},
        {"resource source", [] { return resource(F::Source, "gold", 1, "skin", "skin_5"); }, true},
        {"resource flow undefined", [] { return resource(F::Undefined, "gold", 300, "skin", "skin_5"); }, false},
        {"resource flow out of the enum",
         [] { return resource(static_cast<F>(7), "gold", 300, "skin", "skin_5"); }, false},
        {"undeclared currency", [] { return resource(F::Sink, "gems", 300, "skin", "skin_5"); }, false},
        {"undeclared item type", [] { return resource(F::Sink, "gold", 300, "hat", "skin_5"); }, false},
        {"declared item type of 32", [] { return resource(F::Sink, "gold", 1, chars(32, 't'), "i"); }, true},
        {"item type of 65", [] { return resource(F::Sink, "gold", 1, chars(65, 't'), "i"); }, false},
        {"zero amount", [] { return resource(F::Sink, "gold", 0, "skin", "skin_5"); }, false},
        {"negative amount", [] { return resource(F::Sink, "gold", -1, "skin", "skin_5"); }, false},
        {"amount not a number", [] { return resource(F::Sink, "gold", NAN, "skin", "skin_5"); }, false},
        {"infinite amount (ours)", [] { return resource(F::Sink, "gold", INFINITY, "skin", "skin_5"); }, false},
        {"item id of 64", [] { return resource(F::Sink, "gold", 1, "skin", chars(64)); }, true},
        {"item id of 65", [] { return resource(F::Sink, "gold", 1, "skin", chars(65)); }, false},
        {"empty item id", [] { return resource(F::Sink, "gold", 300, "skin", ""); }, false},
        // Ads: any network name of 1 to 32 bytes but NUL (ours); placements of 1 to 64.
        {"ad", [] { return ad(A::Show, T::RewardedVideo, "admob", "ca-app-pub-1/2"); }, true},
        {"ad network with a space", [] { return ad(A::FailedShow, T::Interstitial, "fb ad", "123_456"); }, true},
        {"ad network with a slash", [] { return ad(A::Show, T::Banner, "ad/mob", "u"); }, true},
        {"ad network of one", [] { return ad(A::Show, T::Banner, "x", "u"); }, true},
        {"ad network of 32 signs", [] { return ad(A::Show, T::Banner, chars(32, '#'), "u"); }, true},
        {"ad network of 33", [] { return ad(A::Show, T::Banner, chars(33), "u"); }, false},
        {"empty ad network", [] { return ad(A::Show, T::Banner, "", "u"); }, false},
        {"ad network with a NUL", [nulInside] { return ad(A::Show, T::Banner, nulInside, "u"); }, false},
        {"ad action undefined", [] { return ad(A::Undefined, T::Banner, "admob", "u"); }, false},
        {"ad type undefined", [] { return ad(A::Show, T::Undefined, "admob", "u"); }, false},
        {"ad placement of 64", [] { return ad(A::Show, T::Banner, "admob", chars(64, 'u')); }, true},
        {"ad placement of 65", [] { return ad(A::Show, T::Banner, "admob", chars(65, 'u')); }, false},
        {"empty ad placement", [] { return ad(A::Show, T::Banner, "admob", ""); }, false},
        // Custom dimensions take only declared values; empty clears.
        {"declared dimension",
         [] { return AnalyticsValidator::customDimension({"level-a", "level-b"}, "level-b"); }, true},
        {"cleared dimension", [] { return AnalyticsValidator::customDimension({"level-a"}, ""); }, true},
        {"undeclared dimension", [] { return AnalyticsValidator::customDimension({"level-a"}, "level-c"); }, false},
        // Declared lists: 1 to 20 entries each.
        {"20 currencies", [] { return AnalyticsValidator::resourceCurrencies(entries(20, "coin")); }, true},
        {"21 currencies", [] { return AnalyticsValidator::resourceCurrencies(entries(21, "coin")); }, false},
        {"no currencies", [] { return AnalyticsValidator::resourceCurrencies({}); }, false},
        {"currency of 64 letters", [] { return AnalyticsValidator::resourceCurrencies({chars(64, 'g')}); }, true},
        {"currency of 65 letters", [] { return AnalyticsValidator::resourceCurrencies({chars(65, 'g')}); }, false},
        {"currency in both cases", [] { return AnalyticsValidator::resourceCurrencies({"Gold", "gems"}); }, true},
        {"currency with a digit", [] { return AnalyticsValidator::resourceCurrencies({"gold", "gold2"}); }, false},
        {"currency with an underscore", [] { return AnalyticsValidator::resourceCurrencies({"gold_bar"}); }, false},
        {"empty currency", [] { return AnalyticsValidator::resourceCurrencies({"gold", ""}); }, false},
        {"20 item types", [] { return AnalyticsValidator::resourceItemTypes(entries(20, "item_")); }, true},
        {"21 item types", [] { return AnalyticsValidator::resourceItemTypes(entries(21, "item_")); }, false},
        {"item type of 32", [] { return AnalyticsValidator::resourceItemTypes({chars(32, 't')}); }, true},
        {"declared item type of 33", [] { return AnalyticsValidator::resourceItemTypes({chars(33, 't')}); }, false},
        {"item type with a colon", [] { return AnalyticsValidator::resourceItemTypes({"skin:get"}); }, false},
        {"20 dimension values", [] { return AnalyticsValidator::customDimensionValues(entries(20, "v-")); }, true},
        {"21 dimension values", [] { return AnalyticsValidator::customDimensionValues(entries(21, "v-")); }, false},
        {"dimension value of 32 signs",
         [] { return AnalyticsValidator::customDimensionValues({chars(32, '/')}); }, true},
        {"dimension value of 33", [] { return AnalyticsValidator::customDimensionValues({chars(33)}); }, false},
        {"empty dimension value", [] { return AnalyticsValidator::customDimensionValues({"a", ""}); }, false},
        {"dimension value with a NUL",
         [nulInside] { return AnalyticsValidator::customDimensionValues({nulInside}); }, false},
    };
    // A failed EXPECT does not end the test, so one run reports every row that is wrong.
    for (const ValidatorCase& c : cases) {
        const std::string problem = c.problem();
        // Compares two booleans, so it catches good input that is refused as well as bad input
        // that is let through. The message tells them apart: after the label it shows the
        // validator's complaint in the first case and nothing in the second.
        EXPECT_EQ(problem.empty(), c.valid) << c.what << ": " << problem;
    }
}

} // namespace

/*
 * Checks the XML document class from parsing through navigation, reading, building and writing to
 * files on disk. Most tests parse a short text, move the document's single cursor to a node and
 * then read or change what is there; because the calls act on that cursor, their order matters.
 * Results are compared through the written form, through SameTree or through values read at the
 * cursor. Further tests cover hostile shapes, such as very deep nesting and very long lists, and
 * packed or plain files read under a size limit. Helpers make line ends visible, turn null strings
 * into text and supply a temporary folder.
 */
#include "lib/clXMLDocument.h"

#include "lib/clFile.h"
#include "lib/clZlib.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// Written form with the CR LF line ends shown as "|", so expected trees read
// on one line.
std::string Lines(const clXMLDocument& doc) {
    std::string text = doc.Write();
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        // Near the end of the text compare simply sees fewer characters, so there is no read past
        // it. A CR or LF standing alone is not replaced and would show up in a failed comparison.
        if (text.compare(i, 2, "\r\n") == 0) {
            shown += '|';
            ++i;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

// Building a std::string from a null pointer is undefined, so a missing value gets a text of its
// own that the test can compare and print.
std::string Str(const char* s) {
    return s ? s : "(null)";
}

class TempDir {
public:
    TempDir() {
        // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/clxml-XXXXXX";
        path_ = ::mkdtemp(pattern);
    }
    // Removes the folder with its contents when the test ends, also when an ASSERT leaves the test
    // early.
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string File(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

void WriteBytes(const std::string& path, std::string_view bytes) {
    // ASSERT works here because the function returns void; a failure leaves this helper but not
    // the test that called it.
    ASSERT_TRUE(cl::WriteFileAtomic(path, bytes));
}

TEST(clXMLDocument, ParsesEveryMarkupKind) {
    struct Case {
        const char* what;
        // A std::string and not a pointer, because some cases contain a zero byte and pass their
        // length explicitly; a plain C string would end there before Parse saw it.
        std::string text;
        // In these texts a line end follows an empty tag and an end tag, and also a start tag
        // unless text is its first child. That is why <A>x</A> stays on one line while a comment
        // in A starts on a new one.
        const char* written;
    } cases[] = {
        {"text without markup", "just words", ""},
        {"text before the first tag is not read", "junk <A/>", "<A />|"},
        {"element values and runs", "<A><B/>x<C/> y </A>", "<A>|<B />|x<C />|y</A>|"},
        {"end tags close whatever is open", "<A><B></X>t</Y></Z>", "<A>|<B />|t</A>|"},
        {"end tag at the document", "</X>skipped<A/>", "<A />|"},
        {"runs meeting at the document are one", "<A/>x</B> y</C>z", "<A />|x y z"},
        {"attribute forms", "<A d=\"1\" s='2' n m=word k = \"v\" w=\"3\" />x",
         "<A d=\"1\" s=\"2\" n m word k=\"v\" w=\"3\" />|x"},
        {"close after a valueless name", "<A n/>t", "<A n />|t"},
        {"unclosed quote ends the list", "<A b=\"x>y</A>", "<A b>y</A>|"},
        {"stray = is skipped", "<A b= =c>", "<A b c />|"},
        {"name followed by a quote", "<A\"b\">", "<A \"b \" />|"},
        {"value normalisation", "<A v=\"  a \t\r\n b  \" e='&amp;&lt;'/>",
         "<A v=\"a b\" e=\"&amp;&lt;\" />|"},
        {"processing instruction", "<?xml version=\"1.0\"?><?go?><? ?><A/>",
         "<?xml version=&quot;1.0&quot;?><?go?><? ?><A />|"},
        {"comment keeps raw text", "<A><!-- a  <b> --></A>", "<A>|<!-- a  <b> --></A>|"},
        {"CDATA and INCLUDE are normalised", "<A><![CDATA[ x  <y> ]]><![INCLUDE[&amp;]]></A>",
         "<A>|<![CDATA[x &lt;y&gt;]]><![INCLUDE[&amp;]]></A>|"},
        {"declaration keeps raw rest", "<!ENTITY  x \"&y;\"><!E>", "<!ENTITY x \"&y;\"><!E>"},
        {"DOCTYPE with internal subset",
         "<!DOCTYPE V SYSTEM \"v.dtd\" [ <!ELEMENT G ANY> <!-- c --> ] junk ><V/>",
         "<!DOCTYPE V SYSTEM \"v.dtd\" [<!ELEMENT G ANY><!-- c -->]><V />|"},
        {"DOCTYPE forms", "<!DOCTYPE A><!DOCTYPE B[]><!DOCTYPE>",
         "<!DOCTYPE A><!DOCTYPE B><!DOCTYPE >"},
        {"DOCTYPE value keeps & and > as entities", "<!DOCTYPE A x&amp;y&gt;z>",
         "<!DOCTYPE A x&amp;y&gt;z>"},
        {"missing ?> keeps nodes", "<A><B/><?pi x", "<A>|<B />|</A>|"},
        {"missing --> keeps nodes", "<A><B/><!-- x", "<A>|<B />|</A>|"},
        {"missing ]]> keeps nodes", "<A><B/><![CDATA[ x", "<A>|<B />|</A>|"},
        {"missing > keeps nodes", "<A><B/><C d=\"1\"", "<A>|<B />|</A>|"},
        {"unfinished DOCTYPE subset", "<A/><!DOCTYPE D [ <!X> text", "<A />|<!DOCTYPE D [<!X>]>"},
        {"empty tag stops", "<A/><>x<B/>", "<A />|"},
        {"zero byte ends the text", std::string("<A>x\0<B/></A>", 13), "<A>x</A>|"},
        {"zero byte inside a tag", std::string("<A/><B c=\"1\0\"/>", 15), "<A />|"},
        {"zero byte inside a comment", std::string("<A/><!-- \0 -->", 14), "<A />|"},
    };
    // The names of end tags are not compared. In <A><B></X>t</Y></Z>, </X> closes B, so t belongs
    // to A; </Y> closes A; and </Z> finds nothing open and is skipped.
    for (const auto& c : cases) {
        clXMLDocument doc;
        doc.Parse(c.text);
        EXPECT_EQ(Lines(doc), c.written) << c.what;
        EXPECT_EQ(doc.GetKind(), clXMLKind::document) << c.what << ": cursor back at the document";
    }
}

TEST(clXMLDocument, ElementValueJoinsItsTextRuns) {
    clXMLDocument doc;
    doc.Parse("<A><B/> x <C/>\n  y <![CDATA[not]]> z w</A>");
    ASSERT_TRUE(doc.FindElement("A"));
    // The runs x, y and z w are joined with one space each, and the CDATA section between them is
    // left out.
    EXPECT_EQ(Str(doc.GetValue()), "x y z w");
    // With a null name each child counts, whatever its kind: B, x, C, y, the CDATA section and z
    // w.
    EXPECT_EQ(doc.CountElements(nullptr), 6);
    ASSERT_TRUE(doc.FirstChild());
    ASSERT_TRUE(doc.NextChild());
    EXPECT_EQ(doc.GetKind(), clXMLKind::text);
    EXPECT_EQ(doc.GetName(), nullptr);
    EXPECT_EQ(Str(doc.GetValue()), "x");
}

TEST(clXMLDocument, TextNormalisationAndEntities) {
    clXMLDocument doc;
    doc.Parse("<A>  &amp;&lt; \t&#65;   &nbsp;x &bogus; &gt;&apos;&quot;&amp </A>");
    ASSERT_TRUE(doc.FindElement("A"));
    // The named entities for the five special characters and nbsp are decoded. Numeric, unknown
    // and unterminated ones stay as written. The byte 0xA0 is not treated as white space, so the
    // blank before it survives.
    EXPECT_EQ(Str(doc.GetValue()), "&< &#65; \xA0x &bogus; >'\"&amp");
    // A text without the five characters is written as it is, 0xA0 and all;
    // otherwise 0xA0 goes back as its entity.
    EXPECT_EQ(doc.Write(),
              "<A>&amp;&lt; &amp;#65; &nbsp;x &amp;bogus; &gt;&apos;&quot;&amp;amp</A>\r\n");
    doc.Parse("<A>a&nbsp;b</A>");
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xA0 escape.
    EXPECT_EQ(doc.Write(), "<A>a\xA0"
                           "b</A>\r\n");
}

TEST(clXMLDocument, EscapedTextWritesEveryNbspAsEntity) {
    // 0xA0 before, between and after the special characters of one text, in
    // a text node and in an attribute value: all take the same form.
    clXMLDocument doc;
    doc.Parse("<A v=\"&nbsp;x&nbsp;&lt;&nbsp;\">&nbsp;&nbsp;a&amp;b&nbsp;</A>");
    EXPECT_EQ(doc.Write(), "<A v=\"&nbsp;x&nbsp;&lt;&nbsp;\">&nbsp;&nbsp;a&amp;b&nbsp;</A>\r\n");
}

TEST(clXMLDocument, DoctypeNodes) {
    clXMLDocument doc;
    doc.Parse("<!DOCTYPE V PUBLIC  \"x\"\t[<!ATTLIST G a CDATA #IMPLIED><?p q?>]><V/>");
    ASSERT_TRUE(doc.FirstChild());
    EXPECT_EQ(doc.GetKind(), clXMLKind::doctype);
    EXPECT_EQ(Str(doc.GetName()), "V");
    // The value ends before the bracket and has its white space collapsed; the subset in brackets
    // becomes the node's children.
    EXPECT_EQ(Str(doc.GetValue()), "PUBLIC \"x\"");
    ASSERT_TRUE(doc.FirstChild());
    EXPECT_EQ(doc.GetKind(), clXMLKind::declaration);
    EXPECT_EQ(Str(doc.GetName()), "ATTLIST");
    EXPECT_EQ(Str(doc.GetValue()), "G a CDATA #IMPLIED");
    ASSERT_TRUE(doc.NextChild());
    EXPECT_EQ(doc.GetKind(), clXMLKind::processingInstruction);
    // The cursor is inside the subset. It has to go back up to the DOCTYPE before NextChild can
    // reach V, the next node at document level.
    doc.LeaveElement();
    ASSERT_TRUE(doc.NextChild());
    EXPECT_EQ(Str(doc.GetName()), "V");
}

TEST(clXMLDocument, NavigationMovesOnlyOnSuccess) {
    clXMLDocument doc;
    doc.Parse("<R><A n=\"1\"/>t<B/><A n=\"2\"/><!--c--></R>");
    clXMLNode* document = doc.GetNode();
    EXPECT_FALSE(doc.NextChild()) << "the document has no parent";
    // LeaveElement returns the node it moves to, so at the document, which has no parent, it gives
    // null and the cursor stays.
    EXPECT_EQ(doc.LeaveElement(), nullptr);
    EXPECT_FALSE(doc.FindElement("A")) << "only children are searched";
    EXPECT_FALSE(doc.FindElement(nullptr));
    ASSERT_TRUE(doc.FindElement("R"));
    clXMLNode* root = doc.GetNode();
    EXPECT_EQ(doc.CountElements("A"), 2);
    // The text t and the comment count here, besides the three elements.
    EXPECT_EQ(doc.CountElements(nullptr), 5);
    ASSERT_TRUE(doc.FindElement("A"));
    EXPECT_EQ(Str(doc.GetAttribute("n")), "1");
    ASSERT_TRUE(doc.NextElement("A"));
    EXPECT_EQ(Str(doc.GetAttribute("n")), "2");
    // NextElement searches forward from the cursor among its siblings and does not wrap round.
    EXPECT_FALSE(doc.NextElement("B")) << "B lies before";
    EXPECT_EQ(Str(doc.GetAttribute("n")), "2");
    ASSERT_TRUE(doc.NextChild());
    EXPECT_EQ(doc.GetKind(), clXMLKind::comment);
    EXPECT_FALSE(doc.NextChild());
    EXPECT_FALSE(doc.FirstChild());
    EXPECT_EQ(doc.LeaveElement(), root);
    // A null node is ignored; the cursor keeps pointing at the root.
    doc.SetNode(nullptr);
    EXPECT_EQ(doc.GetNode(), root);
    doc.SetNode(document);
    EXPECT_EQ(doc.GetName(), nullptr);
}

TEST(clXMLDocument, AttributeReaders) {
    clXMLDocument doc;
    doc.Parse("<A hex=\"0xFF00\" oct=\"010\" neg=\"-5\" lead=\" +12abc\" none=\"abc\" "
              "big=\"99999999999\" "
              "small=\"-99999999999\" min=\"-2147483648\" nohex=\"0x\" neghex=\"-0x10\" "
              "real=\"2.5e1\" junk=\"x\" bare/>");
    ASSERT_TRUE(doc.FindElement("A"));
    struct IntCase {
        const char* name;
        int asInt;
        // The two readers differ in the base. asInt follows the prefix, so 010 is 8 and 0xFF00 is
        // 65280; asDec is base ten throughout, so 010 is 10 and 0xFF00 stops at the x and gives 0.
        // Both stop at the first character that does not fit and hold values beyond the int range
        // at its ends.
        int asDec;
    } ints[] = {
        {"hex", 65280, 0},
        {"oct", 8, 10},
        {"neg", -5, -5},
        {"lead", 12, 12},
        {"none", 0, 0},
        {"big", INT_MAX, INT_MAX},
        {"small", INT_MIN, INT_MIN},
        {"min", INT_MIN, INT_MIN},
        {"nohex", 0, 0},
        {"neghex", -16, 0},
    };
    for (const auto& c : ints) {
        // No case expects 77, so a reader that fails to store its result is noticed.
        int v = 77, d = 77;
        doc.GetAttributeInt(c.name, v);
        doc.GetAttributeDec(c.name, d);
        EXPECT_EQ(v, c.asInt) << c.name;
        EXPECT_EQ(d, c.asDec) << c.name;
    }
    // An attribute that is absent or has no value leaves the caller's variable alone, so callers
    // can set a default first. A value that is present but unreadable stores 0 instead, as junk
    // shows below.
    for (const char* untouched : {"missing", "bare"}) {
        int v = 77;
        double r = 7.5;
        bool b = false;
        doc.GetAttributeInt(untouched, v);
        doc.GetAttributeDec(untouched, v);
        doc.GetAttributeReal(untouched, r);
        doc.GetAttributeBool(untouched, b);
        EXPECT_EQ(v, 77) << untouched;
        EXPECT_EQ(r, 7.5) << untouched;
        EXPECT_FALSE(b) << untouched;
    }
    double r = 1;
    doc.GetAttributeReal("real", r);
    EXPECT_EQ(r, 25.0);
    doc.GetAttributeReal("junk", r);
    EXPECT_EQ(r, 0.0);
}

TEST(clXMLDocument, BooleanReadings) {
    struct Case {
        const char* value;
        bool expected;
    } cases[] = {{"no", false}, {"False", false},
                 {"0", false},  {"f", false},
                 {"N", false},  {"yes", true},
                 {"1", true},   {"true", true},
                 {"", true},    {" no", false /* values are normalised */}};
    for (const auto& c : cases) {
        clXMLDocument doc;
        doc.Parse(std::string("<A v=\"") + c.value + "\"/>");
        ASSERT_TRUE(doc.FindElement("A"));
        // Starts as the opposite of the expected result, so leaving out untouched would fail. An
        // empty value thus counts as true, unlike an attribute without a value.
        bool out = !c.expected;
        doc.GetAttributeBool("v", out);
        EXPECT_EQ(out, c.expected) << '"' << c.value << '"';
    }
}

TEST(clXMLDocument, ParsesTextTakenFromItself) {
    clXMLDocument doc;
    // The entities decode to markup, so the value is itself a document. Parse must finish reading
    // it before the buffer it points into is replaced or freed.
    doc.Parse("<A>&lt;B c=&quot;1&quot;/&gt;</A>");
    ASSERT_TRUE(doc.FindElement("A"));
    doc.Parse(doc.GetValue()); // a piece of the text buffer
    EXPECT_EQ(Lines(doc), "<B c=\"1\" />|");
    // Here X separates two text runs, so GetValue has to build a joined string, <C/> <D/>, which
    // the document also holds and must keep alive while it is parsed.
    doc.Parse("<A>&lt;C/&gt;<X/>&lt;D/&gt;</A>");
    ASSERT_TRUE(doc.FindElement("A"));
    doc.Parse(doc.GetValue()); // a joined value, a copy the document owns
    EXPECT_EQ(Lines(doc), "<C />|<D />|");
}

TEST(clXMLDocument, BuildingAndWriterLines) {
    clXMLDocument doc;
    ASSERT_TRUE(doc.AddElement("VELMORA"));
    doc.SetAttribute("version", "1.1");
    doc.SetAttribute("a", "x");
    doc.SetAttribute("version", "1.2"); // moves to the end
    // AddElement moves the cursor into the new element, so this one becomes a child of VELMORA.
    // Each LeaveElement below goes back up one level; without it the second GROUP would end up
    // inside the first.
    ASSERT_TRUE(doc.AddElement("GROUP"));
    doc.SetAttribute("name", "Mine & \"yours\"");
    doc.LeaveElement();
    ASSERT_TRUE(doc.AddElement("GROUP"));
    doc.SetAttributeBool("open", true);
    doc.SetAttributeBool("closed", false);
    doc.RemoveAttribute("open");
    doc.RemoveAttribute("nothing");
    doc.LeaveElement();
    doc.LeaveElement();
    EXPECT_EQ(Lines(doc), "<VELMORA a=\"x\" version=\"1.2\">|"
                          "<GROUP name=\"Mine &amp; &quot;yours&quot;\" />|"
                          "<GROUP closed=\"false\" />|"
                          "</VELMORA>|");
    std::string written = doc.Write();
    // One line end each for the start tag, the two empty GROUP tags and the end tag.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 4);

    // One element child: three lines; one text child: one line.
    clXMLDocument other;
    other.Parse("<A><B>text</B></A>");
    EXPECT_EQ(Lines(other), "<A>|<B>text</B>|</A>|");

    // Setting an attribute from its own value must not read freed text.
    ASSERT_TRUE(doc.FindElement("VELMORA"));
    doc.SetAttribute("a", doc.GetAttribute("a"));
    // Setting an attribute again moves it to the end even when its value stays the same, so a now
    // follows version.
    EXPECT_EQ(Lines(doc).find("<VELMORA version=\"1.2\" a=\"x\">|"), 0u);
}

TEST(clXMLDocument, BuildingRefusals) {
    clXMLDocument doc;
    doc.Parse("<A>text</A>");
    // A null name is refused at the document, where a child could otherwise be added.
    EXPECT_FALSE(doc.AddElement(nullptr));
    ASSERT_TRUE(doc.FindElement("A"));
    ASSERT_TRUE(doc.FirstChild());
    // Neither children nor attributes of a text node would be written.
    EXPECT_FALSE(doc.AddElement("B"));
    doc.SetAttribute("x", "1");
    EXPECT_EQ(doc.CountAttributes(), 0);
    // Back on the element A, where attributes are accepted, so the count of 0 below comes from the
    // null arguments and not from the kind of node.
    doc.LeaveElement();
    doc.SetAttribute("x", nullptr);
    doc.SetAttribute(nullptr, "1");
    EXPECT_EQ(doc.CountAttributes(), 0);
}

TEST(clXMLDocument, RemoveElementFreesTheSubtree) {
    clXMLDocument doc;
    doc.Parse("<R><A><X y=\"1\"><Z/></X></A><B/><A/></R>");
    ASSERT_TRUE(doc.FindElement("R"));
    clXMLNode* root = doc.GetNode();
    doc.RemoveElement("missing");
    EXPECT_EQ(doc.CountElements(nullptr), 3);
    // Removes the first child of that name together with what is below it; the second A stays, and
    // so does the cursor on R.
    doc.RemoveElement("A");
    EXPECT_EQ(doc.GetNode(), root);
    EXPECT_EQ(Lines(doc), "<R>|<B />|<A />|</R>|");
    doc.RemoveElement("A"); // the last child: appending must still work
    ASSERT_TRUE(doc.AddElement("C"));
    doc.SetAttribute("k", "v");
    doc.LeaveElement();
    EXPECT_EQ(Lines(doc), "<R>|<B />|<C k=\"v\" />|</R>|");

    // Runs left side by side become one, as they would read back.
    doc.Parse("<R>x<B/>y<C/>z</R>");
    ASSERT_TRUE(doc.FindElement("R"));
    // Removing B brings x and y together, and removing C then adds z, which leaves one text node,
    // x y z.
    doc.RemoveElement("B");
    doc.RemoveElement("C");
    EXPECT_EQ(doc.CountElements(nullptr), 1);
    EXPECT_EQ(Str(doc.GetValue()), "x y z");
    EXPECT_EQ(Lines(doc), "<R>x y z</R>|");
}

TEST(clXMLDocument, DeepNestingStopsAtTheLimit) {
    std::string text;
    // Opens 50 elements more than the limit, so that the parser has to give up on the innermost
    // ones and on the text in them.
    for (int i = 0; i < clXMLDocument::kMaxDepth + 50; ++i) text += "<E>";
    text += "deep";
    clXMLDocument doc;
    doc.Parse(text);
    int depth = 0;
    while (doc.FindElement("E")) ++depth;
    EXPECT_EQ(depth, clXMLDocument::kMaxDepth);
    EXPECT_FALSE(doc.FirstChild()) << "the text below the limit is not kept";
    // The cursor stands on the deepest element allowed, so a child would be one level too deep.
    EXPECT_FALSE(doc.AddElement("F")) << "building stays within the limit too";

    clXMLDocument again;
    // What was cut at the limit must also read back unchanged, which shows that written depth and
    // accepted depth agree.
    again.Parse(doc.Write());
    EXPECT_TRUE(again.SameTree(doc));
}

// Shapes that would take quadratic time or deep recursion if any part of
// reading, joining, writing or freeing were built that way.
TEST(clXMLDocument, PathologicalShapesStayLinear) {
    // Large enough to make the difference plain: comparing each of 100000 entries with those
    // before it would take about 5,000,000,000 steps.
    const int n = 100000;
    std::string runs = "<A>", attributes = "<A a", subsets, opened;
    for (int i = 0; i < n; ++i) {
        runs += "x<B/>";
        attributes += " a" + std::to_string(i);
        subsets += "<!DOCTYPE d [</e>";
        opened += "<!DOCTYPE d [";
    }
    attributes += " a=\"last\">";

    clXMLDocument doc;
    doc.Parse(runs);
    ASSERT_TRUE(doc.FindElement("A"));
    // One x per run and one space between neighbours: 100000 + 99999.
    EXPECT_EQ(std::string(doc.GetValue()).size(), size_t{2 * n - 1});
    doc.LeaveElement();
    doc.RemoveElement("A");
    EXPECT_EQ(doc.CountElements(nullptr), 0);

    doc.Parse(attributes);
    ASSERT_TRUE(doc.FindElement("A"));
    // The generated names a0 to a99999, plus the bare a at the start and the one with a value at
    // the end. Duplicates are kept while parsing.
    EXPECT_EQ(doc.CountAttributes(), n + 2);
    EXPECT_EQ(doc.GetAttribute("a"), nullptr) << "the first of a name counts";
    // Takes away the first a, the one without a value, so that the later one becomes visible.
    doc.RemoveAttribute("a");
    EXPECT_EQ(Str(doc.GetAttribute("a")), "last");

    // Each end tag leaves the DOCTYPE before the next one opens, so the
    // subsets nest without the tree getting deeper.
    doc.Parse(subsets);
    // CountElements finds DOCTYPE nodes by their name as well; they all ended up next to each
    // other at the document.
    EXPECT_EQ(doc.CountElements("d"), n);
    // Without end tags each DOCTYPE opens inside the one before it, so the nesting runs into the
    // depth limit.
    doc.Parse(opened);
    int depth = 0;
    while (doc.FirstChild()) ++depth;
    EXPECT_EQ(depth, clXMLDocument::kMaxDepth);
    clXMLDocument again;
    again.Parse(doc.Write());
    EXPECT_TRUE(again.SameTree(doc));
}

TEST(clXMLDocument, SaveAndLoadRoundTrip) {
    TempDir dir;
    clXMLDocument doc;
    doc.Parse("<?xml version=\"1.0\"?><!DOCTYPE V [<!ELEMENT V ANY>]><!-- made -->"
              "<V version=\"1.1\"><GROUP name=\"A &amp; B\" open><GAME>Klon&lt;dike</GAME><GAME/>"
              "words<![CDATA[c]]></GROUP></V>");
    ASSERT_TRUE(doc.FindElement("V"));
    clXMLNode* cursor = doc.GetNode();
    std::string path = dir.File("groups.xml");
    ASSERT_TRUE(doc.Save(path.c_str()));
    // Saving starts at the document wherever the cursor is, and must put the cursor back.
    EXPECT_EQ(doc.GetNode(), cursor);

    clXMLDocument loaded;
    ASSERT_TRUE(loaded.Load(path.c_str()));
    // The two cursors stand on different nodes here, V and the document, so the comparison does
    // not depend on them.
    EXPECT_TRUE(loaded.SameTree(doc));
    EXPECT_EQ(loaded.Write(), doc.Write());
    doc.Parse("<V/>");
    EXPECT_FALSE(loaded.SameTree(doc));

    EXPECT_FALSE(doc.Save(nullptr));
    EXPECT_FALSE(doc.Save(dir.File("no/such/folder.xml").c_str()));
    EXPECT_FALSE(loaded.Load(dir.File("missing.xml").c_str()));
    EXPECT_EQ(loaded.Write(), "") << "a failed load leaves the document empty";
    EXPECT_FALSE(loaded.Load(nullptr));

    WriteBytes(dir.File("plain.txt"), "no markup here");
    // Text without a tag is not an error: the load succeeds and the document simply has no
    // children.
    EXPECT_TRUE(loaded.Load(dir.File("plain.txt").c_str()));
    EXPECT_EQ(loaded.CountElements(nullptr), 0);
}

TEST(clXMLDocument, DecryptInflatesOrLeavesTheDocumentEmpty) {
    TempDir dir;
    std::string xml = "<VELMORA><GAME name=\"One\"/></VELMORA>";
    // Decrypt is the counterpart of Deflate: it inflates the file and parses the text that comes
    // out.
    auto packed = cl::Deflate({reinterpret_cast<const unsigned char*>(xml.data()), xml.size()});
    WriteBytes(dir.File("games.vlmgames"),
               {reinterpret_cast<const char*>(packed.data()), packed.size()});
    clXMLDocument doc;
    ASSERT_TRUE(doc.Decrypt(dir.File("games.vlmgames").c_str()));
    ASSERT_TRUE(doc.FindElement("VELMORA"));
    ASSERT_TRUE(doc.FindElement("GAME"));
    EXPECT_EQ(Str(doc.GetAttribute("name")), "One");

    // A stream that inflates to one byte more than 64 MiB is a bomb.
    std::vector<unsigned char> zeros(cl::kInflateMaxRoom + 1, ' ');
    auto bomb = cl::Deflate(zeros);
    WriteBytes(dir.File("bomb.vlmgames"),
               {reinterpret_cast<const char*>(bomb.data()), bomb.size()});
    WriteBytes(dir.File("plain.vlmgames"), xml);
    for (const char* name : {"bomb.vlmgames", "plain.vlmgames", "missing.vlmgames"}) {
        // Fills the document first, so that the empty result below proves that the failed call
        // cleared it.
        ASSERT_TRUE(doc.Decrypt(dir.File("games.vlmgames").c_str()));
        EXPECT_FALSE(doc.Decrypt(dir.File(name).c_str())) << name;
        EXPECT_EQ(doc.Write(), "") << name;
        EXPECT_EQ(doc.GetKind(), clXMLKind::document) << name;
    }
    EXPECT_FALSE(doc.Decrypt(nullptr));
}

// Each reader stops at its caller's limit, counting what it reads and what
// it inflates, and says why it gave nothing.
TEST(clXMLDocument, ReadsStopAtTheLimitAndSayWhy) {
    TempDir dir;
    // 3 + 1000 + 4 bytes. The blanks pack into far fewer bytes, so the packed file itself stays
    // below the limit and the check has to happen while inflating.
    const std::string text = "<V>" + std::string(1000, ' ') + "</V>"; // 1007 bytes
    const auto packed =
        cl::Deflate({reinterpret_cast<const unsigned char*>(text.data()), text.size()});
    const std::string packedPath = dir.File("v.vlmgames"), plainPath = dir.File("v.xml");
    WriteBytes(packedPath, {reinterpret_cast<const char*>(packed.data()), packed.size()});
    WriteBytes(plainPath, text);
    std::filesystem::create_directories(dir.File("folder.xml"));
    // Stored blocks make a packed file longer than its text.
    std::string stored = "x\x01";
    // The file is now 2002 bytes long against a limit of 1000, so its own length is refused
    // whatever it would inflate to.
    stored += std::string(2000, ' ');
    WriteBytes(dir.File("long.vlmgames"), stored);
    clXMLDocument doc;
    // The limit is inclusive: a text of exactly 1007 bytes passes with a limit of 1007.
    EXPECT_TRUE(doc.Decrypt(packedPath.c_str(), text.size()));
    EXPECT_EQ(doc.LastError(), clXMLReadError::none);
    EXPECT_TRUE(doc.Load(plainPath.c_str(), text.size()));
    const struct {
        const char* what;
        bool packed;
        std::string path;
        std::size_t limit;
        // tooLarge means that the file itself exceeds the limit, inflatesTooLarge that its
        // unpacked text does. An endless device has no length to check in advance, so the reader
        // has to count the bytes as they arrive.
        clXMLReadError error;
    } cases[] = {
        {"inflates one byte past", true, packedPath, text.size() - 1,
         clXMLReadError::inflatesTooLarge},
        {"longer than the limit allows", true, dir.File("long.vlmgames"), 1000,
         clXMLReadError::tooLarge},
        {"one byte past", false, plainPath, text.size() - 1, clXMLReadError::tooLarge},
        {"a device without end", true, "/dev/zero", 1 << 16, clXMLReadError::tooLarge},
        {"a device without end", false, "/dev/zero", 1 << 16, clXMLReadError::tooLarge},
        {"a folder", false, dir.File("folder.xml"), 1 << 16, clXMLReadError::folder},
        {"a folder", true, dir.File("folder.xml"), 1 << 16, clXMLReadError::folder},
        {"missing", true, dir.File("none"), 1 << 16, clXMLReadError::missing},
        {"not zlib", true, plainPath, 1 << 16, clXMLReadError::notZlib},
    };
    for (const auto& k : cases) {
        // A successful load before each case gives the document content to lose, so neither an
        // empty result nor an error can be left over from the case before.
        ASSERT_TRUE(doc.Load(plainPath.c_str()));
        EXPECT_FALSE(k.packed ? doc.Decrypt(k.path.c_str(), k.limit)
                              : doc.Load(k.path.c_str(), k.limit))
            << k.what;
        EXPECT_EQ(doc.LastError(), k.error) << k.what << (k.packed ? " (packed)" : " (plain)");
        EXPECT_EQ(doc.Write(), "") << k.what;
    }
}

} // namespace

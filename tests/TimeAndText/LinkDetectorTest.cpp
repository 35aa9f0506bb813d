#include <TimeAndText/LinkDetector.h>
#include <TimeAndText/Text.h>

#include <gtest/gtest.h>

#include <regex>

namespace {

/// The text with ‹ and › around each link.
std::string marked(std::string text) {
    const auto links = platform::detectLinks(text);
    for (auto link = links.rbegin(); link != links.rend(); ++link)
        text.insert(link->end, "›").insert(link->start, "‹");
    return text;
}

void expectLinks(const std::vector<std::string>& texts) {
    static const std::regex marks("‹|›");
    for (const auto& text : texts)
        EXPECT_EQ(marked(std::regex_replace(text, marks, "")), text);
}

TEST(LinkDetector, FindsWebLinksWithAScheme) {
    expectLinks(
        {"", "no link here", "‹https://zoom.us/j/123?pwd=a%26b›", "Join: ‹HTTPS://MEET.EXAMPLE.ORG/ABC› now",
         "‹http://localhost:8080/x› and ‹http://[::1]:80/y›", "‹https://ann:secret@example.org/x›",
         "‹https://192.168.0.1/admin›", "‹https://example.org›", "‹https://example.org?a=1#b›",
         "‹https://example.org/a;b=c,d/e!f$g›", "‹https://example.org/@ann/x~y_z-›",
         "‹https://example.org/?list[]=1&b=2›", "‹http://[fe80::1%25eth0]/x› ‹http://user@[2001:db8::1]:80/›",
         "http://[fe80::1%25 or <http://[fe80::1%\xFF]/", "‹https://example.org./a› ‹https://example.org›:",
         "https://‹https://example.org/a› http:‹example.org/b›",
         "‹https://www.google.com/url?q=https://meet.google.com/abc-defg-hij&sa=D›",
         "‹https://web.archive.org/web/2020/https://example.org/›",
         "http:// https:// http:/x https:example"});
}

TEST(LinkDetector, LeavesOutWhatSurroundsALink) {
    expectLinks({"See ‹https://example.org/a›.",
                 "‹https://example.org/a›, ‹https://example.org/b›; ‹https://example.org/c›!",
                 "Really ‹https://example.org/a›?...", "(‹https://example.org/a›)",
                 "(see ‹https://example.org/a_(b)›)", "‹https://zoom.us/j/123›(Passcode: 1)",
                 "[‹https://example.org/a›]", "<‹https://example.org/a›>",
                 "‹https://example.org/a›<‹https://example.org/a›>",
                 "\"‹https://example.org/a›\" '‹https://example.org/b›' `‹https://example.org/c›`",
                 "“‹https://example.org/a›” «‹https://example.org/b›»", "‹https://example.org/it's›"});
}

TEST(LinkDetector, LeavesOutMarkup) {
    expectLinks({"**‹https://example.org/a›** _‹https://example.org/b›_ ‹https://example.org/c_›",
                 "[the call](‹https://example.org/a›) and [x](‹https://example.org/b_(c)›)",
                 "[‹https://example.org/a›](‹https://example.org/a›)",
                 "<a href=\"‹https://example.org/a›\">x</a><a href='‹https://example.org/b›'>",
                 "‹https://example.org/a?b=1&#38;c=2&#x26;d&#61;3›&#39; ‹https://example.org›&#41;",
                 "&lt;‹https://example.org/a?b=1&amp;c=2›&gt; &quot;‹https://example.org/b›&quot;",
                 "‹https://example.org/a›\\nPasscode",
                 "‹https://example.org/a›&#160;b ‹https://example.org/c›&#x27;d ‹https://example.org/e&#f›",
                 "[url]‹https://example.org/a›[/url] [url=‹https://example.org/b›]x[/url]",
                 "‹https://example.org/a›(b ‹https://example.org/c›[1",
                 "<a href=‹https://example.org/a›>x</a>", "{\"url\":\"‹https://example.org/a›\"}",
                 "‹https://example.org/a›|‹https://example.org/b›",
                 "‹https://example.org/a›\t‹https://example.org/b›\r\n‹https://example.org/c›"});
}

TEST(LinkDetector, FindsLinksGluedToOtherText) {
    expectLinks({"URL=‹https://example.org/a›", "URL=‹example.org/a›", "Link:‹https://example.org/a›",
                 "Link:‹example.org/a›", "Join‹https://example.org/a›", "1.‹https://example.org/a›",
                 "‹https://example.org/1›‹https://example.org/2›",
                 "‹https://example.org/1›,‹https://example.org/2›",
                 "‹https://example.org/1›(‹https://example.org/2›)",
                 "‹https://example.org/1›;‹zoommtg://zoom.us/join?confno=2›",
                 "Skype:‹https://join.skype.com/a› Webex:‹acme.webex.com/meet/ann›",
                 "📞‹https://example.org/a›🎉", "📞️‹example.org/a›", "→‹https://example.org/a›…"});
}

TEST(LinkDetector, FindsLinksAmongLettersOfOtherScripts) {
    expectLinks({"会议链接‹https://zoom.us/j/123›，密码：1", "（‹https://zoom.us/j/123›）",
                 "「‹https://zoom.us/j/123›」。", "‹https://zoom.us/j/123›から参加",
                 "ลิงก์‹https://zoom.us/j/1›ครับ ‹www.example.co.th›นะ", "회의는 ‹https://zoom.us/my/ann›으로",
                 "Ссылка:‹https://zoom.us/j/1›и ‹example.ru›или", "请访问‹example.com/x›。",
                 "‹example.com›にアクセス", "الرابط: ‹https://zoom.us/j/123›، شكرا",
                 "הקישור:‹https://zoom.us/j/123›؟", "‹https://ja.example.org/wiki/日本?q=東京›",
                 "\xE2\x80\x8B‹https://example.org/a›\xE2\x80\x8B", "\xFF‹https://example.org/a›\xFF"});
}

TEST(LinkDetector, FindsHostsWithoutAScheme) {
    expectLinks({"‹example.com›", "Go to ‹example.com›.", "‹Example.Com/x› and ‹EXAMPLE.ORG›",
                 "‹www.example.internal/x›", "‹meet.example.org:8443/x›", "‹example.com:30›",
                 "‹us02web.zoom.us/j/123›", "‹sub.example.co.uk›, ‹example.events›; ‹a.example.academy?x=1›",
                 "‹t.me/ann› and ‹x.com›", "_‹example.com›_ *‹example.com›* -‹example.com›",
                 "...‹example.com›...", "‹bücher.de/straße›", "‹例え.jp› ‹пример.рф› ‹xn--mnchen-3ya.de›",
                 "‹example.com›'s page", "‹readme.md/x›"});
}

TEST(LinkDetector, TakesNoFilesVersionsTimesOrAbbreviationsForLinks) {
    const std::string_view texts =
        "1.2.3|v2.10.4-rc1|192.168.0.1|10.30|at 9.am|10.30-11.15|3.14|report.pdf|main.cpp|notes.md|"
        "run.sh|lib.rs|archive.zip|clip.mov|a.tar.gz|main.py|libfoo.so|index.html|/etc/hosts.allow|"
        "src/example.com|C:\\example.com|e.g.|i.e.|U.S.|U.S.A.|a.m.|p.m.|B.Sc.|m.in.|z.B.|"
        "GmbH & Co.KG|2.UG/Raum 12|9.am/10.am|com.example.app|foo.bar()|That was all.It rained|"
        "wait...what|Note:this|std::string|10:30|https|@example.com|user_name.example.com|-.-|a..b|"
        ".com|com.|foo.|TCP/IP|and/or|50%|C:/x|x://y";
    expectLinks(platform::split(texts, "|"));
}

TEST(LinkDetector, FindsOtherSchemesAndMailAddresses) {
    expectLinks({"‹zoommtg://zoom.us/join?confno=1&pwd=x›", "‹zoommtg:zoom.us/join?confno=1›",
                 "‹ts3server://voice.example.org?port=9987›", "‹msteams:/l/meetup-join/19%3a›",
                 "‹sip:ann@example.org;transport=tcp›.", "‹tel:+49-30-1234,,99#› or Tel: 030",
                 "‹tel:%2B49-619,,*01*23%23%23*01*› ‹tel:+1(555)123-4567›",
                 "‹h323:ann@example.org› ‹msteams://teams.microsoft.com/l/x›",
                 "‹mailto:ann@example.org?subject=Hi›", "‹skype:ann?call› ‹facetime:ann@example.org›",
                 "Skype: ann", "‹heedbanner://joinCall/abc›", "‹file:///tmp/x›", "‹ann@example.org›",
                 "<‹ann.b+c@mail.example.internal›>,", "‹ann@example.org›.",
                 "‹ann@example.org›まで 问‹ann@example.org›", "ann@localhost ann@ @ann",
                 "_‹ann@example.org›_ a@@example.org"});
}

TEST(LinkDetector, FindsWhatInvitationsOfServicesHold) {
    expectLinks(
        {"Ann Doe is inviting you to a scheduled Zoom meeting.\n\nJoin Zoom Meeting\n"
         "‹https://us02web.zoom.us/j/85512345678?pwd=Zk9Za.1›\n\nMeeting ID: 855 1234 5678\nPasscode: 1\n\n"
         "One tap mobile\n+13017158592,,85512345678#,,,,*123456# US (Washington DC)\n\nJoin by SIP\n"
         "• ‹85512345678@zoomcrc.com›\n\nJoin by H.323\n• 144.195.19.161 (US West)\n",
         "________________\nMicrosoft Teams meeting\nClick here to join the meeting"
         "<‹https://teams.microsoft.com/l/meetup-join/19%3ameeting_Xy%40thread.v2/"
         "0?context=%7b%22Tid%22%7d›>\n"
         "Meeting ID: 123 456 789 012\nPasscode: aB3.dE\nDownload Teams<‹https://www.microsoft.com/app›> | "
         "Join on the web<‹https://www.microsoft.com/join›>\n+49 69 1,,2#<‹tel:+49691,,2#›>   Frankfurt am "
         "Main",
         "-::~:~::~:~:~::~:~::-\nJoin with Google Meet: ‹https://meet.google.com/abc-defg-hij›\nOr dial: "
         "(DE) "
         "+49 30 1 PIN: 1#\nMore phone numbers: ‹https://tel.meet/abc-defg-hij?pin=1&hs=7›\n\nPlease do not "
         "edit this section.\n-::~:~::~:~:~::~:~::-",
         "<p>Join: <a href=\"‹https://www.google.com/url?q=https%3A%2F%2Fzoom.us%2Fj%2F1&amp;sa=D›\">"
         "‹https://zoom.us/j/1›</a></p>",
         "#腾讯会议：123-456-789\n\n点击‹https://meeting.tencent.com/dm/AbC123›，或添加至会议列表："});
}

TEST(LinkDetector, NeedsNoLongerForAHostileTextThanForAPlainOneOfThatLength) {
    // Anything worse than linear takes hours at this length, far beyond the limit on a test.
    constexpr std::size_t length = 500'000;
    for (const std::string_view piece :
         {"a.",         "http:",     "http://", "http://a:", "a@",      "a@a.",   "a.com/(",
          "http://a/(", "x.y?",      "a.com?",  "x.md?",     "://",     "a.com.", "(",
          "http://[",   "&quot;",    "あ",      "aあ",       "https",   "tel:+",  "a.com:1",
          "[](",        "http://a'", "a.comあ", "a@b.coあ",  "a.com/x,"}) {
        std::string text;
        while (text.size() < length)
            text += piece;
        std::size_t end = 0;
        for (const auto& link : platform::detectLinks(text)) {
            ASSERT_LE(end, link.start) << piece;
            ASSERT_LT(link.start, link.end) << piece;
            end = link.end;
        }
        ASSERT_LE(end, text.size()) << piece;
    }
}

TEST(LinkDetector, CountsUtf16Units) {
    EXPECT_EQ(platform::utf16Offsets("aé日🎉b", {0, 1, 3, 6, 10, 11}),
              (std::vector<std::size_t>{0, 1, 2, 3, 5, 6}));
}

}  // namespace

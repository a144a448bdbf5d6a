#pragma once

// Documents of the kinds the suite loads through the document model: recorder replies (message
// bodies with undeclared and declared prefixes, multi-record lists, error results), settings and
// language-list files (declarations, comments, CDATA, preserved white space, character
// references) and files in other encodings. The seeds of every XML fuzz program above this layer.

#include <string>
#include <vector>

namespace wq::fuzz {

inline std::vector<std::string> XmlDocumentSeeds()
{
    return {
        "<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='urn:wq'><wq:system_basic name='NVR-1' "
        "firmware='3.2.1' channels='16' mac='00:11:22:33:44:55'/></wq:msgbody>",
        "<wq:msgbody result='success'><wq:channels><wq:channel id='1:0' name='gate' enabled='Y'/>"
        "<wq:channel id='2:0' name='yard &amp; road' enabled='N'><wq:swindow id='2:1'/></wq:channel>"
        "</wq:channels></wq:msgbody>",
        "<wq:msgbody result='error' code='403'><wq:error>access &lt;denied&gt;</wq:error></wq:msgbody>",
        "<?xml version=\"1.0\"?>\n<!-- settings -->\n<config version=\"2\">\n  <keyboard port=\"COM1\" baud=\"9600\"/>\n"
        "  <text xml:space=\"preserve\">  kept  </text>\n  <data><![CDATA[<raw> & bytes]]></data>\n"
        "  <?pi target?>\n  <n>&#x41;&#66;&#x1F600;</n>\n</config>\n",
        "<wq:pelion xmlns:wq='urn:wq'><wq:lan id='en' file_name='english.ml2' display_name='English'/>"
        "<wq:lan id='de' file_name='deutsch.ml2' display_name='Deutsch'/></wq:pelion>",
        "<?xml version='1.0' encoding='ISO-8859-1'?><a b='\xe9t\xe9'>caf\xe9</a>",
        std::string("\xEF\xBB\xBF<root><x y='1'/></root>"),
        std::string("\xFF\xFE<\0r\0/\0>\0", 10),
        "<a xmlns='urn:default' xmlns:p='urn:p'><p:b p:c='1'><d/></p:b><e>text<f/>tail</e></a>",
        // namespace values holding markup characters, which a save must escape again
        "<a xmlns='x&lt;y&amp;z' xmlns:q=\"q&quot;'&gt;\"><q:b/></a>",
    };
}

} // namespace wq::fuzz

#!/usr/bin/env python3
"""Writes content/levels.json and content/settings.json.

The fifty countries, their quiz texts and the difficulty curve live here; the
JSON files are generated from this table, so edit this file and re-run it
rather than editing the JSON by hand.

Usage: tools/levels.py [CONTENT_DIR]   (default: ../content next to tools/)
"""

import json
import math
import os
import sys

# Tile faces the board can show: number n uses face n - 1, so the last number
# of every board (first number + tiles - 1) must stay at or below this.
TILE_FACES = 60

# Maximum of the per-tap bar. A careful player needs about 1 to 1.5 s a tap on
# a small board; 5 s leaves room to keep the third star early on, while the
# searching on 5x5 and 6x6 boards (tiles wander after every correct tap) makes
# it run out unless the player hurries.
PER_TAP_SECONDS = 5.0

# Board stages: (first level, last level, grid side, first number at the
# stage's first level, first number at its last level). When the board grows
# the first number drops back a little, so a new size starts easier.
STAGES = [
    (1, 8, 3, 1, 1),
    (9, 20, 4, 1, 12),
    (21, 44, 5, 5, 35),
    (45, 50, 6, 10, 25),
]

# Level countdown: a couple of seconds for the board to appear and the first
# look, plus an allowance per tile that shrinks from 3 s on level 1 to 1.3 s
# on level 50.
COUNTDOWN_GRACE = 2.0
SECONDS_PER_TILE_FIRST = 3.0
SECONDS_PER_TILE_LAST = 1.3

# Whether the right answer is the first (0) or second (1) button, level by
# level: balanced 25/25 and irregular, so the position gives nothing away.
RIGHT_SECOND = "01101010011101000101101000100110010111010110010101"

# Phone screens are narrow: keep texts within these lengths.
MAX_QUESTION = 70
MAX_ANSWER = 22

NBSP = "\u00a0"  # French puts a no-break space before ? and inside « »

# iso2, English name, then (question, right answer, wrong answer) in English,
# French and Spanish. French text writes "_" for the no-break space.
COUNTRIES = [
    ("fr", "France",
     ("What is the capital of France?", "Paris", "Lyon"),
     ("Quelle est la capitale de la France_?", "Paris", "Lyon"),
     ("¿Cuál es la capital de Francia?", "París", "Lyon")),
    ("it", "Italy",
     ("In which city is the Colosseum?", "Rome", "Milan"),
     ("Dans quelle ville se trouve le Colisée_?", "Rome", "Milan"),
     ("¿En qué ciudad está el Coliseo?", "Roma", "Milán")),
    ("jp", "Japan",
     ("What is the currency of Japan?", "Yen", "Won"),
     ("Quelle est la monnaie du Japon_?", "Yen", "Won"),
     ("¿Cuál es la moneda de Japón?", "Yen", "Won")),
    ("br", "Brazil",
     ("What is the official language of Brazil?", "Portuguese", "Spanish"),
     ("Quelle est la langue officielle du Brésil_?", "Portugais", "Espagnol"),
     ("¿Cuál es el idioma oficial de Brasil?", "Portugués", "Español")),
    ("us", "United States",
     ("In which city is the Statue of Liberty?", "New York", "Los Angeles"),
     ("Dans quelle ville se trouve la statue de la Liberté_?", "New York", "Los Angeles"),
     ("¿En qué ciudad está la Estatua de la Libertad?", "Nueva York", "Los Ángeles")),
    ("gb", "United Kingdom",
     ("Which river flows through London?", "The Thames", "The Seine"),
     ("Quel fleuve traverse Londres_?", "La Tamise", "La Seine"),
     ("¿Qué río atraviesa Londres?", "El Támesis", "El Sena")),
    ("eg", "Egypt",
     ("What is the capital of Egypt?", "Cairo", "Alexandria"),
     ("Quelle est la capitale de l’Égypte_?", "Le Caire", "Alexandrie"),
     ("¿Cuál es la capital de Egipto?", "El Cairo", "Alejandría")),
    ("in", "India",
     ("Which famous monument stands in Agra, India?", "Taj Mahal", "Angkor Wat"),
     ("Quel monument célèbre se dresse à Agra, en Inde_?", "Taj Mahal", "Angkor Vat"),
     ("¿Qué monumento famoso se alza en Agra (India)?", "Taj Mahal", "Angkor Wat")),
    ("cn", "China",
     ("Which animal is a national symbol of China?", "Giant panda", "Koala"),
     ("Quel animal est un symbole national de la Chine_?", "Le panda géant", "Le koala"),
     ("¿Qué animal es un símbolo nacional de China?", "El panda gigante", "El koala")),
    ("es", "Spain",
     ("What is the capital of Spain?", "Madrid", "Barcelona"),
     ("Quelle est la capitale de l’Espagne_?", "Madrid", "Barcelone"),
     ("¿Cuál es la capital de España?", "Madrid", "Barcelona")),
    ("mx", "Mexico",
     ("Which country borders Mexico to the north?", "The United States", "Guatemala"),
     ("Quel pays est frontalier du Mexique au nord_?", "Les États-Unis", "Le Guatemala"),
     ("¿Qué país limita con México por el norte?", "Estados Unidos", "Guatemala")),
    ("au", "Australia",
     ("What is the capital of Australia?", "Canberra", "Sydney"),
     ("Quelle est la capitale de l’Australie_?", "Canberra", "Sydney"),
     ("¿Cuál es la capital de Australia?", "Canberra", "Sídney")),
    ("de", "Germany",
     ("Which country shares a border with Germany?", "Austria", "Italy"),
     ("Quel pays a une frontière commune avec l’Allemagne_?", "L’Autriche", "L’Italie"),
     ("¿Qué país tiene frontera con Alemania?", "Austria", "Italia")),
    ("ca", "Canada",
     ("What are the official languages of Canada?", "English and French", "English and Spanish"),
     ("Quelles sont les langues officielles du Canada_?", "Anglais et français", "Anglais et espagnol"),
     ("¿Cuáles son los idiomas oficiales de Canadá?", "Inglés y francés", "Inglés y español")),
    ("ru", "Russia",
     ("Which Russian lake is the deepest in the world?", "Lake Baikal", "Lake Ladoga"),
     ("Quel lac russe est le plus profond du monde_?", "Le lac Baïkal", "Le lac Ladoga"),
     ("¿Qué lago ruso es el más profundo del mundo?", "El lago Baikal", "El lago Ladoga")),
    ("ar", "Argentina",
     ("Which dance is Argentina famous for?", "Tango", "Flamenco"),
     ("Pour quelle danse l’Argentine est-elle célèbre_?", "Le tango", "Le flamenco"),
     ("¿Por qué baile es famosa Argentina?", "El tango", "El flamenco")),
    ("gr", "Greece",
     ("Which ancient temple stands on the Acropolis of Athens?", "The Parthenon", "The Pantheon"),
     ("Quel temple antique se dresse sur l’Acropole d’Athènes_?", "Le Parthénon", "Le Panthéon"),
     ("¿Qué templo antiguo se alza en la Acrópolis de Atenas?", "El Partenón", "El Panteón")),
    ("za", "South Africa",
     ("How many capital cities does South Africa have?", "Three", "One"),
     ("Combien de capitales l’Afrique du Sud compte-t-elle_?", "Trois", "Une"),
     ("¿Cuántas capitales tiene Sudáfrica?", "Tres", "Una")),
    ("tr", "Türkiye",
     ("Which Turkish city lies in both Europe and Asia?", "Istanbul", "Ankara"),
     ("Quelle ville turque s’étend sur l’Europe et l’Asie_?", "Istanbul", "Ankara"),
     ("¿Qué ciudad turca está en Europa y en Asia?", "Estambul", "Ankara")),
    ("pe", "Peru",
     ("Which ancient Inca city is in Peru?", "Machu Picchu", "Chichén Itzá"),
     ("Quelle cité inca se trouve au Pérou_?", "Machu Picchu", "Chichén Itzá"),
     ("¿Qué ciudad inca se encuentra en Perú?", "Machu Picchu", "Chichén Itzá")),
    ("nl", "Netherlands",
     ("Which flower is a famous symbol of the Netherlands?", "Tulip", "Lotus"),
     ("Quelle fleur est un célèbre symbole des Pays-Bas_?", "La tulipe", "Le lotus"),
     ("¿Qué flor es un famoso símbolo de los Países Bajos?", "El tulipán", "El loto")),
    ("kr", "South Korea",
     ("What is the Korean alphabet called?", "Hangul", "Kanji"),
     ("Comment s’appelle l’alphabet coréen_?", "Le hangeul", "Les kanjis"),
     ("¿Cómo se llama el alfabeto coreano?", "Hangul", "Kanji")),
    ("ma", "Morocco",
     ("On which continent is Morocco?", "Africa", "Asia"),
     ("Sur quel continent se trouve le Maroc_?", "Afrique", "Asie"),
     ("¿En qué continente está Marruecos?", "África", "Asia")),
    ("pt", "Portugal",
     ("Which is the only country that borders Portugal?", "Spain", "France"),
     ("Quel est le seul pays voisin du Portugal_?", "L’Espagne", "La France"),
     ("¿Cuál es el único país vecino de Portugal?", "España", "Francia")),
    ("th", "Thailand",
     ("What is the currency of Thailand?", "Baht", "Rupee"),
     ("Quelle est la monnaie de la Thaïlande_?", "Baht", "Roupie"),
     ("¿Cuál es la moneda de Tailandia?", "Baht", "Rupia")),
    ("se", "Sweden",
     ("What is the capital of Sweden?", "Stockholm", "Oslo"),
     ("Quelle est la capitale de la Suède_?", "Stockholm", "Oslo"),
     ("¿Cuál es la capital de Suecia?", "Estocolmo", "Oslo")),
    ("ke", "Kenya",
     ("Which imaginary line crosses Kenya?", "The Equator", "The Tropic of Cancer"),
     ("Quelle ligne imaginaire traverse le Kenya_?", "L’équateur", "Le tropique du Cancer"),
     ("¿Qué línea imaginaria cruza Kenia?", "El ecuador", "El trópico de Cáncer")),
    ("nz", "New Zealand",
     ("Which bird is a national symbol of New Zealand?", "Kiwi", "Emu"),
     ("Quel oiseau est un symbole de la Nouvelle-Zélande_?", "Le kiwi", "L’émeu"),
     ("¿Qué ave es un símbolo de Nueva Zelanda?", "El kiwi", "El emú")),
    ("ch", "Switzerland",
     ("Which of these is an official language of Switzerland?", "Italian", "Spanish"),
     ("Laquelle de ces langues est officielle en Suisse_?", "Italien", "Espagnol"),
     ("¿Cuál de estos idiomas es oficial en Suiza?", "Italiano", "Español")),
    ("cl", "Chile",
     ("Which mountain range runs the length of Chile?", "The Andes", "The Alps"),
     ("Quelle chaîne de montagnes longe tout le Chili_?", "Les Andes", "Les Alpes"),
     ("¿Qué cordillera recorre todo Chile?", "Los Andes", "Los Alpes")),
    ("pl", "Poland",
     ("What is the capital of Poland?", "Warsaw", "Kraków"),
     ("Quelle est la capitale de la Pologne_?", "Varsovie", "Cracovie"),
     ("¿Cuál es la capital de Polonia?", "Varsovia", "Cracovia")),
    ("vn", "Vietnam",
     ("Which country lies to the north of Vietnam?", "China", "Cambodia"),
     ("Quel pays se trouve au nord du Viêt Nam_?", "La Chine", "Le Cambodge"),
     ("¿Qué país está al norte de Vietnam?", "China", "Camboya")),
    ("ng", "Nigeria",
     ("What is the capital of Nigeria?", "Abuja", "Lagos"),
     ("Quelle est la capitale du Nigeria_?", "Abuja", "Lagos"),
     ("¿Cuál es la capital de Nigeria?", "Abuya", "Lagos")),
    ("ie", "Ireland",
     ("Which plant is a symbol of Ireland?", "Shamrock", "Maple leaf"),
     ("Quelle plante est un symbole de l’Irlande_?", "Le trèfle", "La feuille d’érable"),
     ("¿Qué planta es un símbolo de Irlanda?", "El trébol", "La hoja de arce")),
    ("co", "Colombia",
     ("Besides the Caribbean, which ocean borders Colombia?", "The Pacific Ocean", "The Indian Ocean"),
     ("Outre la mer des Caraïbes, quel océan borde la Colombie_?", "L’océan Pacifique", "L’océan Indien"),
     ("Además del Caribe, ¿qué océano baña Colombia?", "El océano Pacífico", "El océano Índico")),
    ("id", "Indonesia",
     ("What is Indonesia made up of?", "Thousands of islands", "Thousands of lakes"),
     ("De quoi l’Indonésie est-elle formée_?", "Des milliers d’îles", "Des milliers de lacs"),
     ("¿De qué está formada Indonesia?", "De miles de islas", "De miles de lagos")),
    ("no", "Norway",
     ("What are Norway’s long, narrow sea inlets called?", "Fjords", "Lagoons"),
     ("Comment appelle-t-on les longs bras de mer de Norvège_?", "Les fjords", "Les lagunes"),
     ("¿Cómo se llaman los largos brazos de mar de Noruega?", "Los fiordos", "Las lagunas")),
    ("sa", "Saudi Arabia",
     ("Which sea lies along Saudi Arabia’s west coast?", "The Red Sea", "The Black Sea"),
     ("Quelle mer borde la côte ouest de l’Arabie saoudite_?", "La mer Rouge", "La mer Noire"),
     ("¿Qué mar baña la costa oeste de Arabia Saudí?", "El mar Rojo", "El mar Negro")),
    ("jm", "Jamaica",
     ("Which music style was born in Jamaica?", "Reggae", "Samba"),
     ("Quel style de musique est né en Jamaïque_?", "Le reggae", "La samba"),
     ("¿Qué estilo musical nació en Jamaica?", "El reggae", "La samba")),
    ("fi", "Finland",
     ("Finland is nicknamed “the land of a thousand…”", "Lakes", "Volcanoes"),
     ("On surnomme la Finlande «_le pays des mille…_»", "Lacs", "Volcans"),
     ("A Finlandia la llaman «el país de los mil…»", "Lagos", "Volcanes")),
    ("sn", "Senegal",
     ("What is the capital of Senegal?", "Dakar", "Bamako"),
     ("Quelle est la capitale du Sénégal_?", "Dakar", "Bamako"),
     ("¿Cuál es la capital de Senegal?", "Dakar", "Bamako")),
    ("cu", "Cuba",
     ("Cuba is the largest island in which sea?", "The Caribbean Sea", "The Mediterranean Sea"),
     ("Cuba est la plus grande île de quelle mer_?", "La mer des Caraïbes", "La mer Méditerranée"),
     ("¿De qué mar es Cuba la isla más grande?", "El mar Caribe", "El mar Mediterráneo")),
    ("is", "Iceland",
     ("What is the currency of Iceland?", "Icelandic króna", "Euro"),
     ("Quelle est la monnaie de l’Islande_?", "Couronne islandaise", "Euro"),
     ("¿Cuál es la moneda de Islandia?", "Corona islandesa", "Euro")),
    ("ph", "Philippines",
     ("What is the capital of the Philippines?", "Manila", "Jakarta"),
     ("Quelle est la capitale des Philippines_?", "Manille", "Jakarta"),
     ("¿Cuál es la capital de Filipinas?", "Manila", "Yakarta")),
    ("et", "Ethiopia",
     ("Which drink is said to come from Ethiopia?", "Coffee", "Tea"),
     ("Quelle boisson serait originaire d’Éthiopie_?", "Le café", "Le thé"),
     ("¿Qué bebida se cree originaria de Etiopía?", "El café", "El té")),
    ("cr", "Costa Rica",
     ("Which country borders Costa Rica to the north?", "Nicaragua", "Colombia"),
     ("Quel pays est frontalier du Costa Rica au nord_?", "Le Nicaragua", "La Colombie"),
     ("¿Qué país limita con Costa Rica por el norte?", "Nicaragua", "Colombia")),
    ("sg", "Singapore",
     ("Which of these is an official language of Singapore?", "English", "French"),
     ("Laquelle de ces langues est officielle à Singapour_?", "Anglais", "Français"),
     ("¿Cuál de estos idiomas es oficial en Singapur?", "Inglés", "Francés")),
    ("np", "Nepal",
     ("Which famous peak stands on Nepal’s border?", "Mount Everest", "Mount Kilimanjaro"),
     ("Quel sommet célèbre se dresse à la frontière du Népal_?", "L’Everest", "Le Kilimandjaro"),
     ("¿Qué pico famoso se alza en la frontera de Nepal?", "El Everest", "El Kilimanjaro")),
    ("mg", "Madagascar",
     ("Which animals are a symbol of Madagascar?", "Lemurs", "Penguins"),
     ("Quels animaux sont l’emblème de Madagascar_?", "Les lémuriens", "Les manchots"),
     ("¿Qué animales son el símbolo de Madagascar?", "Los lémures", "Los pingüinos")),
    ("mn", "Mongolia",
     ("What is the round tent of Mongolian nomads called?", "Yurt", "Tipi"),
     ("Comment s’appelle la tente ronde des nomades mongols_?", "La yourte", "Le tipi"),
     ("¿Cómo se llama la tienda redonda de los nómadas mongoles?", "La yurta", "El tipi")),
]


def board(level):
    """(tiles, first number, countdown seconds) of a 1-based level."""
    for first, last, side, start_a, start_b in STAGES:
        if first <= level <= last:
            t = 0.0 if last == first else (level - first) / (last - first)
            start = round(start_a + (start_b - start_a) * t)
            break
    else:
        raise ValueError(f"level {level} is in no stage")
    tiles = side * side
    t_all = (level - 1) / (len(COUNTRIES) - 1)
    per_tile = SECONDS_PER_TILE_FIRST + (SECONDS_PER_TILE_LAST - SECONDS_PER_TILE_FIRST) * t_all
    counter = math.ceil(COUNTDOWN_GRACE + tiles * per_tile)
    return tiles, start, float(counter)


def fix_spaces(text):
    return text.replace("_", NBSP)


def make_levels():
    assert len(COUNTRIES) == 50 == len(RIGHT_SECOND)
    records = []
    problems = []
    for i, (iso, name, en, fr, es) in enumerate(COUNTRIES):
        level = i + 1
        tiles, start, counter = board(level)
        if start + tiles - 1 > TILE_FACES:
            problems.append(f"{name}: last number {start + tiles - 1} > {TILE_FACES} faces")
        second = RIGHT_SECOND[i] == "1"
        langs = []
        for q, right, wrong in (en, fr, es):
            q, right, wrong = fix_spaces(q), fix_spaces(right), fix_spaces(wrong)
            if len(q) > MAX_QUESTION:
                problems.append(f"{name}: question too long ({len(q)}): {q}")
            for a in (right, wrong):
                if len(a) > MAX_ANSWER:
                    problems.append(f"{name}: answer too long ({len(a)}): {a}")
            if right == wrong:
                problems.append(f"{name}: both answers are {right!r}")
            first, other = (wrong, right) if second else (right, wrong)
            langs.append((q, first, other, right))
        (q_en, a1, a2, ok_en), (q_fr, r1, r2, ok_fr), (q_es, s1, s2, ok_es) = langs
        records.append({
            "name": name,
            "country": iso,
            "NumberOfButtons": tiles,
            "Startfrom": start,
            "Counter": counter,
            "FlagBackground": f"flags/{iso}.png",
            "QuizPicture": f"pictures/{iso}.png",
            "MainQuestion": q_en, "A1": a1, "A2": a2, "QuizAnswer": ok_en,
            "Quiz_French_Version": q_fr, "R1": r1, "R2": r2, "QuizRepense": ok_fr,
            "Quiz_Spain_Version": q_es, "Rs1": s1, "Rs2": s2, "QuizResponder": ok_es,
            "PlayserviceCode": f"level_{level:02d}",
        })
    return records, problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content")
    records, problems = make_levels()
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    os.makedirs(content, exist_ok=True)
    with open(os.path.join(content, "levels.json"), "w", encoding="utf-8") as f:
        json.dump(records, f, ensure_ascii=False, indent=2)
        f.write("\n")

    # settings.json is shared with other settings (adverts, addresses): keep
    # whatever else it holds and only set the keys owned here.
    settings_path = os.path.join(content, "settings.json")
    settings = {}
    if os.path.exists(settings_path):
        with open(settings_path, encoding="utf-8") as f:
            settings = json.load(f)
    settings["tileFaces"] = TILE_FACES
    settings["perTapSeconds"] = PER_TAP_SECONDS
    with open(settings_path, "w", encoding="utf-8") as f:
        json.dump(settings, f, ensure_ascii=False, indent=2)
        f.write("\n")

    for level, r in enumerate(records, 1):
        side = math.isqrt(r["NumberOfButtons"])
        last = r["Startfrom"] + r["NumberOfButtons"] - 1
        print(f"{level:2d} {r['name']:<15} {side}x{side} {r['Startfrom']:2d}..{last:2d} {r['Counter']:4.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())

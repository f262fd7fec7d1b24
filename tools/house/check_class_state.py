#!/usr/bin/env python3
"""House check: every class-level field of a game class is reset by its own class.

Game classes may keep state at class level (static data members). A process that plays more than
one session from scratch runs engine::ResetAllClassState(), which calls the ResetClassState() of
every class that registered one with LR_CLASS_STATE. This check reads the sources of the game
folders and fails, naming file, line, class and field, when a class with class-level mutable
fields

  - has no ResetClassState() (declared in the class, with a body in the class or in a .cpp),
  - has no LR_CLASS_STATE(ClassName) in its body (or names another class there), or
  - has a field that its ResetClassState() does not assign (`field = ...`), reset
    (`field.reset()`, `field.clear()`, `field.assign(...)`) or hand by address to a reset loop
    (`for (auto* id : {&a, &b}) id->clear();`), itself or in a function of its own class it calls.

Class-level mutable fields are `static` data members that are neither `const` nor `constexpr`
(`static inline int n = 0;`, `static std::string s;`) and out-of-class definitions of static data
members (`int Foo::n = 0;`). Static member functions, constants and function-local statics are not
fields. Templates' static members are left alone.

Usage: check_class_state.py [--root DIR]   (DIR defaults to the repository holding this script)
Exit status: 0 when every class passes, 1 when a problem is found, 2 on bad usage.
Reads files only; Python standard library only.
"""

import argparse
import os
import re
import sys
from dataclasses import dataclass, field

GAME_FOLDERS = ("progress", "run", "race", "missions", "frontend", "online", "promo", "bots")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
ACCESS = re.compile(r"^\s*(?:(?:public|private|protected)\s*:(?!:)\s*)+")
ATTRIBUTES = re.compile(r"\[\[.*?\]\]")


@dataclass
class Field:
    name: str
    path: str
    line: int


@dataclass
class ClassInfo:
    name: str
    path: str
    line: int
    fields: list = field(default_factory=list)
    registered: list = field(default_factory=list)  # names given to LR_CLASS_STATE in the body
    declares_reset: bool = False
    functions: dict = field(default_factory=dict)  # member function name -> bodies in the class


def is_word_char(c):
    return c.isalnum() or c == "_"


def strip_code(text):
    """Comments, literals and preprocessor lines blanked out; offsets and newlines kept."""
    out = list(text)
    i, n = 0, len(text)
    at_line_start = True

    def blank(a, b):
        for k in range(a, b):
            if out[k] != "\n":
                out[k] = " "

    while i < n:
        c = text[i]
        if at_line_start and c == "#":
            j = i
            while j < n and text[j] != "\n":
                j = j + 2 if text[j] == "\\" and j + 1 < n else j + 1
            blank(i, j)
            i = j
            continue
        if c == "\n":
            at_line_start = True
            i += 1
            continue
        if not c.isspace():
            at_line_start = False
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            blank(i, j)
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            blank(i, j)
            i = j
        elif text.startswith('R"', i) and (i == 0 or not is_word_char(text[i - 1])):
            open_paren = text.find("(", i + 2)
            delim = text[i + 2 : open_paren] if open_paren >= 0 else ""
            end = text.find(")" + delim + '"', open_paren + 1) if open_paren >= 0 else -1
            j = n if end < 0 else end + len(delim) + 2
            blank(i + 1, j - 1)
            i = j
        elif c in "\"'":
            hexdigits = "0123456789abcdefABCDEF"
            if c == "'" and 0 < i < n - 1 and text[i - 1] in hexdigits and text[i + 1] in hexdigits:
                # A digit separator (1'000): no character literal follows a digit directly.
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            blank(i + 1, min(j, n))
            i = j + 1
        else:
            i += 1
    return "".join(out)


def without_template_args(text):
    """`std::vector<Ref<T>> x` -> `std::vector x` (angle brackets at any depth removed)."""
    out, depth = [], 0
    for c in text:
        if c == "<":
            depth += 1
        elif c == ">" and depth:
            depth -= 1
        elif depth == 0:
            out.append(c)
    return "".join(out)


def declarator_part(statement):
    """The text before the initializer (`= ...` or a brace initializer) of a declaration."""
    cut = len(statement)
    for m in re.finditer(r"(?<![=!<>])=(?!=)|\{\}", statement):
        cut = m.start()
        break
    return statement[:cut]


def is_const_object(decl):
    tokens = re.findall(r"[A-Za-z_]\w*|[*&]", without_template_args(decl))
    if "constexpr" in tokens:
        return True
    last_indirection = max((k for k, t in enumerate(tokens) if t in "*&"), default=-1)
    return any(t == "const" and k > last_indirection for k, t in enumerate(tokens))


def declared_name(decl):
    decl = re.sub(r"(\[[^\]]*\]\s*)+$", "", decl.strip())
    m = re.search(r"((?:[A-Za-z_]\w*\s*::\s*)*)([A-Za-z_]\w*)\s*$", decl)
    if not m:
        return None, None
    qualifiers = [q for q in re.split(r"\s*::\s*", m.group(1)) if q]
    return qualifiers, m.group(2)


def split_declarators(statement):
    """A declaration split at its top-level commas: the type and first declarator, then the rest."""
    parts, depth, angle, start = [], 0, 0, 0
    for k, c in enumerate(statement):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "<" and depth == 0:
            angle += 1
        elif c == ">" and depth == 0 and angle:
            angle -= 1
        elif c == "," and depth == 0 and angle == 0:
            parts.append(statement[start:k])
            start = k + 1
    parts.append(statement[start:])
    return parts


def looks_like_function(head):
    decl = without_template_args(declarator_part(head))
    return "(" in decl and not re.search(r"\(\s*\*", decl)


class FileScanner:
    """Walks one file's braces, collecting classes, their statements and out-of-class pieces."""

    def __init__(self, path, text, report):
        self.path = path
        self.code = strip_code(text)
        self.report = report  # callbacks into the whole-tree state
        self.line_starts = [0] + [m.end() for m in re.finditer("\n", text)]

    def line_of(self, offset):
        lo, hi = 0, len(self.line_starts) - 1
        while lo < hi:
            mid = (lo + hi + 1) // 2
            if self.line_starts[mid] <= offset:
                lo = mid
            else:
                hi = mid - 1
        return lo + 1

    def scan(self):
        code = self.code
        # One frame per open brace: its kind ("namespace", "class", "enum", "block"), the class it
        # opens, and the statement being collected at its scope (`pieces`, nested braces kept as
        # "{}", begun at offset `begin`).
        frames = [{"kind": "namespace", "info": None, "pieces": [], "begin": 0}]
        stmt_start = 0
        for i, c in enumerate(code):
            top = frames[-1]
            if c == "{":
                head = "".join(top["pieces"]) + code[stmt_start:i]
                begin = top["begin"] if top["pieces"] else stmt_start
                kind, info = self.classify_open(top["kind"], head, begin)
                frames.append({"kind": kind, "info": info, "pieces": [], "begin": i + 1,
                               "head": head, "head_at": begin, "body_at": i + 1})
                stmt_start = i + 1
            elif c == "}" and len(frames) > 1:
                frame = frames.pop()
                parent = frames[-1]
                parent["pieces"] = []
                if parent["kind"] in ("class", "namespace") and frame["kind"] != "namespace":
                    if frame["kind"] == "block" and looks_like_function(frame["head"]):
                        # A function body ends its statement; no ';' follows.
                        self.statement(parent, frame["head"] + "{}", frame["head_at"],
                                       body=code[frame["body_at"]:i])
                    else:
                        # A type body or a brace initializer: the statement goes on to its ';'.
                        parent["pieces"] = [frame["head"], "{}"]
                        parent["begin"] = frame["head_at"]
                stmt_start = i + 1
            elif c == ";":
                if top["kind"] in ("class", "namespace"):
                    begin = top["begin"] if top["pieces"] else stmt_start
                    self.statement(top, "".join(top["pieces"]) + code[stmt_start:i], begin)
                top["pieces"] = []
                stmt_start = i + 1

    def classify_open(self, scope_kind, head_text, offset):
        if scope_kind in ("block", "enum"):
            return "block", None
        head = ACCESS.sub("", ATTRIBUTES.sub("", head_text)).strip()
        if re.search(r"\benum\b", head):
            return "enum", None
        m = re.search(r"\b(?:class|struct|union)\s+(?:alignas\s*\([^)]*\)\s*)?"
                      r"((?:[A-Za-z_]\w*\s*::\s*)*[A-Za-z_]\w*)\s*(?:final\s*)?(?::(?!:)[^;{]*)?$",
                      head)
        if m:
            name = re.split(r"\s*::\s*", m.group(1))[-1]
            line = self.line_of(offset + len(head_text) - len(head_text.lstrip()))
            return "class", self.report.new_class(name, self.path, line)
        if re.search(r"\bnamespace\b|\bextern\b[\s\"]*$", head):
            return "namespace", None
        return "block", None

    def statement(self, frame, text, offset, body=None):
        text = ACCESS.sub("", ATTRIBUTES.sub("", text)).strip()
        if not text:
            return
        line = self.line_of(offset + (len(self.code[offset:]) - len(self.code[offset:].lstrip())))
        if frame["kind"] == "class":
            self.class_statement(frame["info"], text, line, body)
        else:
            self.namespace_statement(text, line, body)

    def class_statement(self, info, text, line, body):
        m = re.match(r"LR_CLASS_STATE\s*\(\s*([A-Za-z_]\w*)\s*\)", text)
        if m:
            info.registered.append((m.group(1), line))
            return
        if re.search(r"\bResetClassState\s*\(\s*\)", declarator_part(text)):
            info.declares_reset = True
        if body is not None:
            m = re.search(r"(~?[A-Za-z_]\w*)\s*\(", without_template_args(declarator_part(text)))
            if m:
                info.functions.setdefault(m.group(1), []).append(body)
            return
        tokens = re.findall(r"[A-Za-z_]\w*", text)
        if "static" not in tokens[:3] or tokens[0] in ("friend", "using", "typedef", "template"):
            return
        decl = declarator_part(text)
        if looks_like_function(text) or is_const_object(decl):
            return
        # `static inline int a = 1, b;` declares a and b.
        for part in split_declarators(text):
            _, name = declared_name(declarator_part(part))
            if name:
                info.fields.append(Field(name, self.path, line))

    def namespace_statement(self, text, line, body):
        decl = declarator_part(text)
        qualifiers, name = declared_name(decl)
        if body is not None:  # a function definition
            m = re.search(r"([A-Za-z_]\w*)\s*::\s*(~?[A-Za-z_]\w*)\s*\(",
                          without_template_args(decl))
            if m:
                self.report.out_of_class_function(m.group(1), m.group(2), body)
            return
        if re.match(r"(using|typedef|namespace|static_assert|friend|template|extern|class|struct|"
                    r"union|enum)\b", text):
            return  # not a variable, or a template's (whose definitions this check leaves alone)
        if looks_like_function(text) or is_const_object(decl) or not qualifiers:
            return
        type_part = decl[: decl.rfind(name)]
        if not re.search(r"[A-Za-z_]\w*", type_part.replace("::", " ")):
            return  # no type before the name: not a definition
        self.report.out_of_class_field(qualifiers[-1], Field(name, self.path, line))


class Tree:
    def __init__(self):
        self.classes = []
        self.functions = {}  # class name -> {member function name -> bodies outside the class}
        self.definitions = []  # (class name, Field)

    def new_class(self, name, path, line):
        info = ClassInfo(name, path, line)
        self.classes.append(info)
        return info

    def out_of_class_function(self, cls, name, body):
        self.functions.setdefault(cls, {}).setdefault(name, []).append(body)

    def reset_bodies(self, info):
        """The reset's bodies, with those of the class's own functions that they call."""
        functions = {}
        for source in (info.functions, self.functions.get(info.name, {})):
            for name, bodies in source.items():
                functions.setdefault(name, []).extend(bodies)
        seen, todo, bodies = set(), ["ResetClassState"], []
        while todo:
            name = todo.pop()
            if name in seen or name not in functions:
                continue
            seen.add(name)
            for body in functions[name]:
                bodies.append(body)
                todo.extend(re.findall(r"(?<![\w.>])([A-Za-z_]\w*)\s*\(", body))
        return bodies

    def out_of_class_field(self, cls, fld):
        self.definitions.append((cls, fld))

    def problems(self):
        by_name = {}
        for info in self.classes:
            by_name.setdefault(info.name, []).append(info)
        found = []
        for cls, fld in self.definitions:
            owners = by_name.get(cls)
            if not owners:
                found.append((fld.path, fld.line, f"class `{cls}`: field `{fld.name}` is defined "
                              "here but the class body is not in the game folders"))
                continue
            owner = next((o for o in owners if o.declares_reset), owners[0])
            if not any(f.name == fld.name for o in owners for f in o.fields):
                owner.fields.append(fld)
        for info in self.classes:
            if not info.fields:
                continue
            names = ", ".join(f"`{f.name}`" for f in info.fields)
            bodies = self.reset_bodies(info)
            if not info.declares_reset:
                found.append((info.path, info.line, f"class `{info.name}` has class-level fields "
                              f"({names}) but no ResetClassState()"))
            elif not bodies:
                found.append((info.path, info.line, f"class `{info.name}`: ResetClassState() is "
                              "declared but its body is not in the game folders"))
            if not info.registered:
                found.append((info.path, info.line, f"class `{info.name}` has class-level fields "
                              f"({names}) but no LR_CLASS_STATE({info.name})"))
            for given, line in info.registered:
                if given != info.name:
                    found.append((info.path, line, f"class `{info.name}`: LR_CLASS_STATE({given}) "
                                  f"names another class; write LR_CLASS_STATE({info.name})"))
            if not bodies:
                continue
            own = rf"(?:(?:[A-Za-z_]\w*\s*::\s*)*{re.escape(info.name)}\s*::\s*)?"
            for f in info.fields:
                name = re.escape(f.name)
                pattern = re.compile(
                    # assigned or reset: `field = ...`, `Class::field.reset()` ...
                    rf"(?<![\w.:>]){own}{name}\s*(?:=(?!=)|\.\s*(?:reset|clear|assign)\s*\()"
                    # or handed by address to a reset loop: `for (auto* f : {&a, &b}) ...`
                    rf"|&\s*{own}{name}\b")
                if not any(pattern.search(b) for b in bodies):
                    found.append((f.path, f.line, f"class `{info.name}`: field `{f.name}` is not "
                                  "reset by its ResetClassState()"))
        return sorted(set(found))


def game_sources(root):
    for folder in GAME_FOLDERS:
        base = os.path.join(root, folder)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.join(dirpath, name)


def check(root):
    tree = Tree()
    for path in game_sources(root):
        with open(path, encoding="utf-8", errors="replace") as f:
            FileScanner(os.path.relpath(path, root), f.read(), tree).scan()
    return tree


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default_root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--root", default=default_root, help="the repository to check")
    args = parser.parse_args(argv)
    if not os.path.isdir(args.root):
        parser.error(f"no folder {args.root}")
    tree = check(args.root)
    problems = tree.problems()
    for path, line, text in problems:
        print(f"{path}:{line}: {text}")
    with_fields = [c for c in tree.classes if c.fields]
    fields = sum(len(c.fields) for c in with_fields)
    print(f"class state: {len(with_fields)} classes with {fields} class-level fields checked, "
          f"{len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

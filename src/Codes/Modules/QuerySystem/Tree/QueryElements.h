#pragma once
// The element tree a query runs: plain elements built once from a query graph (Analyzer) and
// walked by the executor (Execution). A node reached from several places is one element object
// placed in each, so the tree is a directed acyclic graph of shared elements. Nothing changes
// an element after its build.
#include <any>
#include <memory>
#include <span>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/async/Task.h"

namespace Codes::Modules::QuerySystem::Tree {

class IQueryElement {
public:
    virtual ~IQueryElement() = default;
};
using QueryElementPtr = std::shared_ptr<IQueryElement>;

// A content wrapper. GetContent<T>() gives the payload as a T: null when there is none, and an
// invalid-cast error (std::bad_any_cast) when it holds something else.
class IContent {
public:
    virtual ~IContent() = default;
    virtual const std::any& Content() const = 0;

    template <class T>
    std::shared_ptr<T> GetContent() const {
        const std::any& content = Content();
        if (!content.has_value()) return nullptr;
        return std::any_cast<std::shared_ptr<T>>(content);
    }
};
using ContentPtr = std::shared_ptr<IContent>;

// Payloads travel as std::any holding a std::shared_ptr of their type; an empty any is null.
class QueryContent : public IContent {
public:
    explicit QueryContent(std::any content) : content_(std::move(content)) {}
    const std::any& Content() const override { return content_; }

private:
    std::any content_;
};

// A question: its texts (only the first is shown).
class SequenceQueryElement : public IQueryElement {
public:
    SequenceQueryElement() = default;
    explicit SequenceQueryElement(std::vector<ContentPtr> contents) : contents(std::move(contents)) {}
    std::span<const ContentPtr> Contents() const { return contents; }
    void Add(ContentPtr content) { contents.push_back(std::move(content)); }

    std::vector<ContentPtr> contents;
};

// The options of a question: per option its label and what runs when it is chosen.
class BranchQueryElement : public IQueryElement {
public:
    using Option = std::pair<ContentPtr, QueryElementPtr>;
    BranchQueryElement() = default;
    explicit BranchQueryElement(std::vector<Option> options) : options(std::move(options)) {}
    std::span<const Option> Options() const { return options; }
    void Add(ContentPtr content, QueryElementPtr next) { options.emplace_back(std::move(content), std::move(next)); }

    std::vector<Option> options;
};

// Children run one after the other: a chain of nodes, an option's chain, an embedded graph.
class CompositeElement : public IQueryElement {
public:
    CompositeElement() = default;
    explicit CompositeElement(std::vector<QueryElementPtr> children) : children(std::move(children)) {}
    std::span<const QueryElementPtr> Children() const { return children; }
    void Add(QueryElementPtr element) { children.push_back(std::move(element)); }

    std::vector<QueryElementPtr> children;
};

// Quit, transit, level summary (their Execute is in Gameplay/Execution).
class ActionElement : public IQueryElement {
public:
    virtual engine::Task<> Execute() = 0;
};

class IElementTree {
public:
    virtual ~IElementTree() = default;
    virtual const QueryElementPtr& Root() const = 0;
};

class ElementTree : public IElementTree {
public:
    explicit ElementTree(QueryElementPtr root) : root_(std::move(root)) {}
    const QueryElementPtr& Root() const override { return root_; }

private:
    QueryElementPtr root_;
};

}  // namespace Codes::Modules::QuerySystem::Tree

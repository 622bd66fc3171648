# bash completion for gensuche: every option, long and short; file names
# after --csv and --per-generation and after --summarize; the names a sweep
# varies; nothing after the options that take a number.
# Needs nothing from the bash-completion package beyond being loaded.

_gensuche_dateien() {
  local vorne=$1 datei
  COMPREPLY=()
  while IFS= read -r datei; do
    COMPREPLY+=("$vorne$datei")
  done < <(compgen -f -- "$2")
}

_gensuche() {
  local optionen='-h --help -V --version -s --seed= -d --delay= --csv= -p --population= -g --generations=
    --pairs= -m --mutations= --keep-best --all-seeds --seeds= -j --jobs= --per-generation= --resume --sweep=
    --summarize'
  local cur=${COMP_WORDS[COMP_CWORD]} prev=''
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  # Where '=' breaks words (bash's default), "--csv=da" arrives as the three
  # words "--csv" "=" "da"; the reply then replaces only what follows '='.
  if [[ $cur == '=' ]]; then
    cur=''
  elif [[ $prev == '=' ]] && ((COMP_CWORD > 1)); then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  else
    case $cur in
      --csv=* | --per-generation=*)
        _gensuche_dateien "${cur%%=*}=" "${cur#*=}"
        return
        ;;
      --sweep=*)
        COMPREPLY=($(compgen -W 'population: generations: pairs: mutations:' -P '--sweep=' -- "${cur#--sweep=}"))
        compopt -o nospace
        return
        ;;
      --*=*) return ;;
    esac
  fi

  case $prev in
    --csv | --per-generation)
      compopt -o filenames
      _gensuche_dateien '' "$cur"
      return
      ;;
    --sweep)
      COMPREPLY=($(compgen -W 'population: generations: pairs: mutations:' -- "$cur"))
      compopt -o nospace
      return
      ;;
    -s | --seed | -d | --delay | -j | --jobs | -p | --population | -g | --generations | --pairs | -m | --mutations | --seeds)
      COMPREPLY=()
      return
      ;;
  esac

  # After --summarize every word that is no option is a census file.
  if [[ $cur != -* ]] && [[ " ${COMP_WORDS[*]} " == *' --summarize '* ]]; then
    compopt -o filenames
    _gensuche_dateien '' "$cur"
    return
  fi

  local wort
  COMPREPLY=()
  for wort in $optionen; do
    [[ $wort == "$cur"* ]] && COMPREPLY+=("$wort")
  done
  # "--seed=" waits for its number right after the '='.
  if ((${#COMPREPLY[@]} == 1)) && [[ ${COMPREPLY[0]} == *= ]]; then
    compopt -o nospace
  fi
}
complete -F _gensuche gensuche
